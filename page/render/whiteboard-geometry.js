// Pure maths of the whiteboard reveal: six bands uncovered in turn, alternating direction.
import { clamp01 } from './geometry.js';

// Whiteboard AI pictures are always uncovered by the marker, never moved by the 3D camera.
export function revealsAsWhiteboard(item) {
  return item.kind === 'image' && item.style === 'whiteboard';
}

const REVEAL_SECONDS = 1.4;
const BANDS = 6;
const LAG = 0.55;
const SPAN = (BANDS - 1) * LAG + 1;

export function revealEase(sinceStart) {
  const e = clamp01(sinceStart / REVEAL_SECONDS);
  return 1 - (1 - e) ** 2;
}

// The clip rectangles uncovering the picture at eased progress ez.
export function revealBands(ez, W, H) {
  const bh = H / BANDS;
  const bands = [];
  for (let b = 0; b < BANDS; b++) {
    const w = W * clamp01(ez * SPAN - LAG * b);
    bands.push({ x: b % 2 ? W - w : 0, y: b * bh, w, h: bh + 1 });
  }
  return bands;
}

// The marker tip at the edge of the last band that has started, or null before any has.
export function penTip(ez, W, H) {
  let b = -1;
  for (let k = 0; k < BANDS; k++) if (ez * SPAN - LAG * k > 0) b = k;
  if (b < 0) return null;
  const w = W * clamp01(ez * SPAN - LAG * b);
  return { x: b % 2 ? W - w : w, y: b * (H / BANDS) + LAG * (H / BANDS) };
}
