// Mouse editing of the caption block on the preview: where the pointer is in frame pixels, whether
// it is over the caption, and what a drag or a wheel step makes of the placement controls.
import { clamp } from '../core/numbers.js';

// Room around the block, in font sizes, that still counts as the caption.
const GRAB = 0.35;
const SIZE_STEP = 0.5;
const MIN_SIZE = 2;
const MAX_SIZE = 30;

// `rect` is the canvas's displayed rectangle; W × H its pixel size.
export function previewPoint(rect, W, H, clientX, clientY) {
  return { x: ((clientX - rect.left) * W) / rect.width, y: ((clientY - rect.top) * H) / rect.height };
}

export function overCaption(box, point, rendering) {
  if (!box || rendering) return false;
  const m = GRAB * box.px;
  return point.x >= box.x - m && point.x <= box.x + box.w + m && point.y >= box.y - m && point.y <= box.y + box.h + m;
}

// `start` holds the press point, the block's vertical centre and the side shift at the press.
export function dragPlacement(start, point, W, H) {
  return {
    ovPos: Math.round(clamp(((start.centre + point.y - start.y) / H) * 100, 3, 97)),
    ovX: Math.round(clamp(start.shift + ((point.x - start.x) / W) * 100, -45, 45)),
  };
}

// The size after one wheel step (negative deltaY is wheel up), or null for a sideways wheel.
// `current` is the size control; zero or less means the template's `size` fraction is in force.
export function wheelSize(current, templateSize, deltaY) {
  if (!deltaY) return null;
  const base = current > 0 ? current : Math.round(templateSize * 1000) / 10;
  const next = base + (deltaY < 0 ? SIZE_STEP : -SIZE_STEP);
  return clamp(Math.round(next / SIZE_STEP) * SIZE_STEP, MIN_SIZE, MAX_SIZE);
}

// The words field over the caption, in pixels inside the preview's box; `canvas` and `frame` are
// displayed rectangles, `box` the caption box in frame pixels, W the frame width.
export function editFieldPlace(canvas, frame, box, W) {
  const scale = canvas.width / W;
  return {
    left: Math.max(4, canvas.left - frame.left + box.x * scale - 8),
    top: Math.max(4, canvas.top - frame.top + box.y * scale - 8),
    width: Math.max(200, Math.min(frame.width - 16, box.w * scale + 40)),
  };
}
