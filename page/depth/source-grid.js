// The 3D camera worked backwards for drawing without a graphics card: for points of the pass on a
// coarse grid, the picture point the camera puts there. The camera moves a picture point x at depth
// d(x) to 0.5 + (x + offset × (d(x) − focus) − 0.5) × spread, so the point under a pass position lies
// on the line x = x₀ − offset × s, where x₀ is the point without depth and s = d(x) − focus. Where
// the depth steps, iterating towards it never settles (an uncovered band has no fixed point to
// reach, a hidden one more than one), so the line is searched: from the nearest depth down to the
// first stretch where the depth comes to agree, the one in front as a depth buffer keeps it, then
// narrowed to the point by false position.
import { FOCUS } from './camera.js';
import { depthAt } from './depth-maps.js';

// A quarter of the depth range per step: a near part thinner than that along the camera's offset
// (a few depth-map pixels at most) can be missed.
const SCAN_STEPS = 4;
const NARROWINGS = 5;
// Close enough: a ten-thousandth of the depth range moves the point by far less than a pixel.
const SETTLED = 1e-4;

// s for the pass point whose depthless picture point is (x0, y0).
function depthOnLine(depth, camera, x0, y0) {
  const ahead = (s) => depthAt(depth, x0 - camera.ox * s, y0 - camera.oy * s) - FOCUS - s;
  // ahead ≤ 0 at the nearest depth and ≥ 0 at the farthest, so a point where it turns lies between.
  let high = 1 - FOCUS;
  let aheadHigh = ahead(high);
  if (aheadHigh >= 0) return high;
  let low = high;
  let aheadLow = aheadHigh;
  for (let k = 1; k <= SCAN_STEPS; k++) {
    low = 1 - FOCUS - k / SCAN_STEPS;
    aheadLow = ahead(low);
    if (aheadLow >= 0) break;
    high = low;
    aheadHigh = aheadLow;
  }
  // False position, halving the weight of an end that stays (so a step converges too).
  let s = low;
  let kept = 0;
  for (let i = 0; i < NARROWINGS && aheadLow > 0; i++) {
    s = (low * aheadHigh - high * aheadLow) / (aheadHigh - aheadLow);
    const value = ahead(s);
    if (Math.abs(value) < SETTLED) return s;
    if (value >= 0) {
      low = s;
      aheadLow = value;
      if (kept === 1) aheadHigh /= 2;
      kept = 1;
    } else {
      high = s;
      aheadHigh = value;
      if (kept === -1) aheadLow /= 2;
      kept = -1;
    }
  }
  return s;
}

// Grid points every `step` pixels of a pass of w×h, reaching to or past its last pixel: picture
// points { across, down, step, u, v } with u, v in 0…1 row by row, for the pixels' centres.
export function sourceGrid(depth, camera, scale, w, h, step) {
  const across = Math.floor((w - 1) / step) + 2;
  const down = Math.floor((h - 1) / step) + 2;
  const kx = camera.zoom / scale[0];
  const ky = camera.zoom / scale[1];
  const u = new Float32Array(across * down);
  const v = new Float32Array(across * down);
  for (let row = 0; row < down; row++) {
    const y0 = ((row * step + 0.5) / h - 0.5) / ky + 0.5;
    for (let col = 0; col < across; col++) {
      const x0 = ((col * step + 0.5) / w - 0.5) / kx + 0.5;
      const s = camera.ox || camera.oy ? depthOnLine(depth, camera, x0, y0) : 0;
      u[row * across + col] = x0 - camera.ox * s;
      v[row * across + col] = y0 - camera.oy * s;
    }
  }
  return { across, down, step, u, v };
}
