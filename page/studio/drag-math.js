// What a pointer drag on the Studio's picture makes of the dragged thing. Points are in canvas
// pixels; each drag record holds what was saved at the press.
import { dragPlacement } from '../captions/preview-editing-geometry.js';
import { clamp } from '../core/numbers.js';

// A press moves nothing until the pointer has gone this far from where it went down.
export const DRAG_START_PX = 3;
const CENTRE_SNAP = 0.012;
const CAPTION_CENTRE_SNAP = 1.2;
const TURN_SNAP = 4;
const RIGHT_ANGLES = [-180, -90, 0, 90, 180];
const SIZE_STEP = 0.5;

export function dragStarted(drag, point) {
  return Math.hypot(point.x - drag.x, point.y - drag.y) >= DRAG_START_PX;
}

// "move": the layer's centre follows the pointer, snapping to the frame's centre lines.
export function moveTo(drag, point, W, H, snap) {
  let x = drag.lx + (point.x - drag.x) / W;
  let y = drag.ly + (point.y - drag.y) / H;
  const guideV = snap && Math.abs(x - 0.5) < CENTRE_SNAP;
  const guideH = snap && Math.abs(y - 0.5) < CENTRE_SNAP;
  if (guideV) x = 0.5;
  if (guideH) y = 0.5;
  return { x: clamp(x, -0.5, 1.5), y: clamp(y, -0.5, 1.5), guideV, guideH };
}

// How much further from the centre the pointer is than at the press.
function stretch(drag, point) {
  return Math.hypot(point.x - drag.cx, point.y - drag.cy) / Math.max(1, drag.dist);
}

// "scale": the layer's width.
export function scaleTo(drag, point) {
  return clamp(drag.w * stretch(drag, point), 0.02, 3);
}

export function angleAround(cx, cy, point) {
  return (Math.atan2(point.y - cy, point.x - cx) * 180) / Math.PI;
}

// "rot": whole degrees from −180 to 180, snapping near the right angles.
export function turnTo(drag, point) {
  const raw = drag.rot + angleAround(drag.cx, drag.cy, point) - drag.angle;
  const angle = ((((raw + 540) % 360) + 360) % 360) - 180;
  const square = RIGHT_ANGLES.find((a) => Math.abs(angle - a) <= TURN_SNAP);
  return Math.round(square ?? angle);
}

// "capMove": every caption's place; near the centre line the side shift snaps to 0, snapping
// setting or not.
export function capMoveTo(drag, point) {
  const placed = dragPlacement(drag, point, drag.W, drag.H);
  const shift = clamp(drag.shift + ((point.x - drag.x) / drag.W) * 100, -45, 45);
  const guideV = Math.abs(shift) < CAPTION_CENTRE_SNAP;
  return { ovPos: placed.ovPos, ovX: guideV ? 0 : placed.ovX, guideV };
}

// "capScale": the caption size, percent of the frame height, in halves.
export function capScaleTo(drag, point) {
  return clamp(Math.round((drag.size * stretch(drag, point)) / SIZE_STEP) * SIZE_STEP, 2, 30);
}
