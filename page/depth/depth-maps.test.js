import assert from 'node:assert/strict';
import { test } from 'node:test';
import { blurDepth, depthAt, reducedSize, simpleDepthMap } from './depth-maps.js';

const map = (w, h, values) => ({ data: Uint8Array.from(values), w, h });

test('the simple guess is 192 wide, near at the bottom and just below the centre', () => {
  const guess = simpleDepthMap(1344, 768);
  assert.equal(guess.w, 192);
  assert.equal(guess.h, 110);
  // [x, y, byte], worked out from the formula by hand.
  const cases = [[0, 0, 0], [96, 109, 150], [96, 64, 202], [191, 109, 127], [0, 109, 127], [48, 30, 55]];
  for (const [x, y, byte] of cases) assert.equal(guess.data[y * guess.w + x], byte, `${x},${y}`);
});

test('the simple guess keeps the picture shape, at least 8 pixels high', () => {
  for (const [width, height, h] of [[1920, 1080, 108], [768, 1344, 336], [1000, 1000, 192], [10000, 100, 8], [400, 1, 8]]) {
    const guess = simpleDepthMap(width, height);
    assert.equal(guess.h, h, `${width}x${height}`);
    assert.equal(guess.data.length, 192 * h);
  }
});

test('smoothing blurs twice along rows and columns, then stretches to the full range', () => {
  const cases = [
    // [label, map, radius, expected]
    ['a flat map gives zeros', map(3, 2, [90, 90, 90, 90, 90, 90]), 2, [0, 0, 0, 0, 0, 0]],
    ['a step spreads, the ends keep their values', map(6, 1, [0, 0, 0, 255, 255, 255]), 1, [0, 28, 85, 170, 227, 255]],
    ['a column blurs as a row does', map(1, 6, [0, 0, 0, 255, 255, 255]), 1, [0, 28, 85, 170, 227, 255]],
    ['radius 0 only stretches', map(2, 1, [100, 110]), 0, [0, 255]],
    ['a spread under one level is not blown up', map(3, 1, [100, 100, 101]), 1, [0, 28, 64]],
  ];
  for (const [label, depth, r, expected] of cases) {
    const out = blurDepth(depth, r);
    assert.deepEqual([...out.data], expected, label);
    assert.deepEqual([out.w, out.h], [depth.w, depth.h], label);
  }
});

test('smoothing treats rows and columns alike', () => {
  const w = 7;
  const h = 5;
  const values = Array.from({ length: w * h }, (_, i) => (i * 53) % 256);
  const transposed = Array.from({ length: w * h }, (_, i) => values[(i % h) * w + Math.floor(i / h)]);
  const a = blurDepth(map(w, h, values), 2).data;
  const b = blurDepth(map(h, w, transposed), 2).data;
  for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) assert.equal(a[y * w + x], b[x * h + y], `${x},${y}`);
});

test('pictures are reduced to the longest side asked for, never enlarged, at least 8 px a side', () => {
  const cases = [[1344, 768, 512, 512, 293], [768, 1344, 512, 293, 512], [300, 200, 512, 300, 200], [5000, 20, 512, 512, 8]];
  for (const [width, height, most, w, h] of cases) assert.deepEqual(reducedSize(width, height, most), { w, h }, `${width}x${height}`);
});

test('depth is read between pixel centres and held at the edges', () => {
  const two = map(2, 1, [0, 255]);
  for (const [u, d] of [[0, 0], [0.25, 0], [0.5, 0.5], [0.75, 1], [1, 1], [-3, 0], [4, 1]]) assert.equal(depthAt(two, u, 0.5), d, `u ${u}`);
  const column = map(1, 2, [255, 51]);
  assert.equal(depthAt(column, 0.5, 0.5), 0.6);
});
