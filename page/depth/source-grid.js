// The 3D camera worked backwards for drawing without a graphics card: for points of the pass on a
// coarse grid, the picture point the camera puts there. The camera moves a picture point x at depth
// d(x) to 0.5 + (x + offset × (d(x) − focus) − 0.5) × spread; the point under a pass position is
// found by a few rounds of x = x₀ − offset × (d(x) − focus), where x₀ is the point without depth.
// Depth maps are smooth, so the rounds settle within a fraction of a pixel.
import { FOCUS } from './camera.js';
import { depthAt } from './depth-maps.js';

const ROUNDS = 4;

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
      let x = x0;
      let y = y0;
      for (let round = 0; round < ROUNDS; round++) {
        const d = depthAt(depth, x, y) - FOCUS;
        x = x0 - camera.ox * d;
        y = y0 - camera.oy * d;
      }
      u[row * across + col] = x;
      v[row * across + col] = y;
    }
  }
  return { across, down, step, u, v };
}
