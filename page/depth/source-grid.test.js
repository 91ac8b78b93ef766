import assert from 'node:assert/strict';
import { test } from 'node:test';
import { FOCUS, landing } from './camera.js';
import { depthAt } from './depth-maps.js';
import { sourceGrid } from './source-grid.js';

// A smooth slope: near at the left, far at the right.
const slope = { data: Uint8Array.from({ length: 32 * 8 }, (_, i) => Math.round(255 * (1 - (i % 32) / 31))), w: 32, h: 8 };
const flat = { data: new Uint8Array(4).fill(Math.round(FOCUS * 255)), w: 2, h: 2 };

test('the grid covers the pass, one step past its last pixel at most', () => {
  for (const [w, h, step, across, down] of [[100, 50, 16, 8, 5], [97, 33, 16, 8, 4], [16, 16, 16, 2, 2], [1, 1, 16, 2, 2]]) {
    const grid = sourceGrid(flat, { zoom: 1, ox: 0, oy: 0 }, [1, 1], w, h, step);
    assert.deepEqual([grid.across, grid.down, grid.u.length], [across, down, across * down], `${w}×${h}`);
  }
});

test('each grid point holds the picture point the camera puts there', () => {
  const [w, h, step] = [320, 180, 16];
  const scale = [1, 0.95];
  for (const camera of [{ zoom: 1, ox: 0, oy: 0 }, { zoom: 1.1, ox: 0.05, oy: 0 }, { zoom: 1.13, ox: -0.035, oy: 0.0225 }]) {
    const grid = sourceGrid(slope, camera, scale, w, h, step);
    for (let row = 0; row < grid.down; row++) {
      for (let col = 0; col < grid.across; col++) {
        const at = row * grid.across + col;
        const [x, y] = landing(grid.u[at], grid.v[at], depthAt(slope, grid.u[at], grid.v[at]), camera, scale);
        // Within a hundredth of a pass pixel of the pixel centre it stands for.
        assert.ok(Math.abs(x * w - (col * step + 0.5)) < 0.01, `camera ${JSON.stringify(camera)} x at ${col}, ${row}: ${x * w}`);
        assert.ok(Math.abs(y * h - (row * step + 0.5)) < 0.01, `camera ${JSON.stringify(camera)} y at ${col}, ${row}: ${y * h}`);
      }
    }
  }
});

test('at a depth step the near side covers the far one, and an uncovered band stretches the step', () => {
  // Near on the left half, far on the right.
  const step = { data: Uint8Array.from({ length: 64 * 4 }, (_, i) => (i % 64 < 32 ? 255 : 0)), w: 64, h: 4 };
  const w = 640;
  const near = 1 - FOCUS;
  const far = -FOCUS;
  const pixelOf = (grid, col) => grid.u[grid.across + col];
  for (const [ox, x, expected] of [
    // Moving right, the near half lands over the far one: the band shows the near side.
    [0.1, 0.52, 0.52 - 0.1 * near],
    [0.1, 0.48, 0.48 - 0.1 * near],
    // Clear of the band both sides are where the camera puts them.
    [0.1, 0.3, 0.3 - 0.1 * near],
    [0.1, 0.7, 0.7 - 0.1 * far],
    // Moving left opens a band between the halves: it holds the step itself.
    [-0.1, 0.5, 0.5],
    [-0.1, 0.53, 0.5],
    [-0.1, 0.3, 0.3 + 0.1 * near],
    [-0.1, 0.7, 0.7 + 0.1 * far],
  ]) {
    const grid = sourceGrid(step, { zoom: 1, ox, oy: 0 }, [1, 1], w, 8, 1);
    const col = Math.round(x * w - 0.5);
    const tolerance = 1.5 / step.w;
    assert.ok(Math.abs(pixelOf(grid, col) - expected) <= tolerance, `offset ${ox} at ${x}: ${pixelOf(grid, col)} vs ${expected}`);
  }
});
