import assert from 'node:assert/strict';
import { test } from 'node:test';
import { depthMesh } from './mesh.js';

// Left half near, right half far.
const halves = { data: Uint8Array.from({ length: 64 * 8 }, (_, i) => (i % 64 < 32 ? 255 : 0)), w: 64, h: 8 };

test('the grid follows the picture shape, with one margin cell past every edge', () => {
  for (const [w, h, cols, rows] of [[1344, 768, 128, 73], [768, 1344, 73, 128], [500, 500, 128, 128], [4000, 10, 128, 1]]) {
    const { corners, triangles } = depthMesh(halves, w, h);
    const across = cols + 3;
    const down = rows + 3;
    assert.equal(corners.length, across * down * 3, `${w}x${h}`);
    assert.equal(triangles.length, (across - 1) * (down - 1) * 6, `${w}x${h}`);
    const xs = new Set();
    const ys = new Set();
    for (let i = 0; i < corners.length; i += 3) {
      xs.add(Math.round(corners[i] * 1e4) / 1e4);
      ys.add(Math.round(corners[i + 1] * 1e4) / 1e4);
    }
    for (const lines of [xs, ys]) {
      assert.ok(lines.has(-0.05) && lines.has(0) && lines.has(1) && lines.has(1.05), `${w}x${h}: ${[...lines].slice(0, 3)}`);
    }
  }
});

test('the triangles cover the grid once, without gaps or overlaps', () => {
  const { corners, triangles } = depthMesh(halves, 1344, 768);
  let area = 0;
  for (let i = 0; i < triangles.length; i += 3) {
    const [a, b, c] = [...triangles.subarray(i, i + 3)].map((k) => [corners[k * 3], corners[k * 3 + 1]]);
    const signed = ((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
    assert.ok(signed > 0, `triangle ${i / 3} is turned over or empty`);
    area += signed;
  }
  assert.ok(Math.abs(area - 1.1 * 1.1) < 1e-5, String(area));
  assert.ok(Math.max(...triangles) < corners.length / 3);
});

test('each corner carries the depth of its picture point, the margin that of the nearest edge', () => {
  const { corners } = depthMesh(halves, 1344, 768);
  for (let i = 0; i < corners.length; i += 3) {
    const [x, d] = [corners[i], corners[i + 2]];
    if (x < 0.45) assert.equal(d, 1, `x ${x}`);
    if (x > 0.55) assert.equal(d, 0, `x ${x}`);
  }
});
