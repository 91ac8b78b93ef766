// The timeline's scale in pixels per second, and the zoom slider's logarithmic scale over it.
import { clamp } from '../../core/numbers.js';

// The width counted while the timeline has not been laid out.
const UNKNOWN_WIDTH = 900;
const FIT_MARGIN = 30;
const FIT_FLOOR = 0.3;
const LOWEST_FLOOR = 0.2;
const LOWEST_SHARE = 0.6;
export const HIGHEST_PXS = 320;
// The zoom buttons move the slider this much.
export const ZOOM_STEP = 8;

// The scale at which the whole project fits the visible width.
export function fitPxs(width, D) {
  return Math.max(FIT_FLOOR, ((width || UNKNOWN_WIDTH) - FIT_MARGIN) / D);
}

export function zoomRange(fit) {
  return [Math.max(LOWEST_FLOOR, LOWEST_SHARE * fit), HIGHEST_PXS];
}

export function pxsFromZoom(z, [lowest, highest]) {
  return lowest * (highest / lowest) ** (z / 100);
}

// A range of one scale has no slider: it stands at 0.
export function zoomForPxs(pxs, [lowest, highest]) {
  if (lowest === highest) return 0;
  return clamp((Math.log(pxs / lowest) / Math.log(highest / lowest)) * 100, 0, 100);
}

export function stepZoom(z, direction) {
  return clamp(z + direction * ZOOM_STEP, 0, 100);
}

// The scroll that keeps time t `offset` pixels from the view's left edge.
export function scrollKeeping(t, pxs, offset) {
  return Math.max(0, t * pxs - offset);
}
