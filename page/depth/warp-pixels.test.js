import assert from 'node:assert/strict';
import { test } from 'node:test';
import { warpPixels } from './warp-pixels.js';

// A word from red, green, blue bytes (opaque), as the page reads RGBA pixels.
const word = (r, g, b) => ((255 << 24) | (b << 16) | (g << 8) | r) >>> 0;
const channels = (w) => [w & 255, (w >>> 8) & 255, (w >>> 16) & 255, w >>> 24];

// Equal within two levels per channel: weights are 256ths, rounded down, and the last pixel of a row
// or column is read from a 256th inside it.
const sameColour = (actual, expected, label) => {
  const [a, e] = [channels(actual), channels(expected)];
  assert.ok(a.every((v, k) => Math.abs(v - e[k]) <= 2), `${label}: ${a} vs ${e}`);
};

// A grid of two by two points, mapping the whole pass onto picture points (u0…u1, v0…v1).
const grid = (u0, u1, v0, v1, step) => ({
  across: 2, down: 2, step,
  u: Float32Array.from([u0, u1, u0, u1]),
  v: Float32Array.from([v0, v0, v1, v1]),
});

test('at one picture pixel per pass pixel the pass is the picture', () => {
  const [w, h] = [6, 4];
  const src = Uint32Array.from({ length: w * h }, (_, i) => word(i * 10, 255 - i * 10, (i * 37) % 256));
  const out = new Uint32Array(w * h);
  // Grid points at the pass pixel centres 0.5 and step + 0.5 of a step-8 grid.
  warpPixels(src, w, h, grid(0.5 / w, 8.5 / w, 0.5 / h, 8.5 / h, 8), out, w, h);
  out.forEach((value, i) => sameColour(value, src[i], `pixel ${i}`));
});

test('between pixels the colours blend, and the edge pixels repeat past the picture', () => {
  // Black and white columns; the pass reads half a pixel to the right of each centre.
  const src = Uint32Array.from([word(0, 0, 0), word(200, 100, 50), word(0, 0, 0), word(200, 100, 50)]);
  const out = new Uint32Array(2);
  warpPixels(src, 2, 2, grid(1 / 2, 1 / 2 + 8 / 2, 0.25, 0.25, 8), out, 2, 1);
  // 0.5 px right of the first centre: half way; at the right edge it stays the edge pixel.
  sameColour(out[0], word(100, 50, 25), 'half way');
  sameColour(out[1], word(200, 100, 50), 'right edge');
  // Far outside the picture on the left: the left edge pixel.
  warpPixels(src, 2, 2, grid(-1, -0.5, 0.25, 0.25, 8), out, 2, 1);
  sameColour(out[0], word(0, 0, 0), 'left of the picture');
});

test('bright and translucent pictures blend channel by channel into opaque pixels', () => {
  // High bytes in every channel, where a word read as signed is negative; the source half transparent.
  const translucent = (r, g, b) => ((128 << 24) | (b << 16) | (g << 8) | r) >>> 0;
  const src = Uint32Array.from([translucent(255, 254, 250), translucent(131, 255, 129), translucent(255, 254, 250), translucent(131, 255, 129)]);
  const out = new Uint32Array(1);
  // A quarter of a pixel right of the first centre.
  warpPixels(src, 2, 2, grid(0.5 / 2 + 0.25 / 2, 0.5 / 2 + 8.25 / 2, 0.25, 0.25, 8), out, 1, 1);
  sameColour(out[0], word(224, 254, 220), 'three quarters of the first');
});

// The pass worked out pixel by pixel in floating point: the grid's picture point carried evenly
// across and down, held where a pixel and its right or lower neighbour lie in the picture, and
// the four pixels around it blended.
function referenceWarp(src, picW, picH, grid, w, h) {
  const { across, step, u, v } = grid;
  const hold = (value, size) => Math.min(Math.min(0.999 * size - 0.5, size - 1) - 1 / 256, Math.max(Math.max(0, 0.001 * size - 0.5), value));
  const out = [];
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const [col, row] = [Math.floor(x / step), Math.floor(y / step)];
      const [fx, fy] = [(x % step) / step, (y % step) / step];
      const at = (values, c, r) => values[r * across + c];
      const even = (values) => {
        const top = at(values, col, row) + (at(values, col + 1, row) - at(values, col, row)) * fx;
        const bottom = at(values, col, row + 1) + (at(values, col + 1, row + 1) - at(values, col, row + 1)) * fx;
        return top + (bottom - top) * fy;
      };
      const px = hold(even(u) * picW - 0.5, picW);
      const py = hold(even(v) * picH - 0.5, picH);
      const [x0, y0] = [Math.floor(px), Math.floor(py)];
      const [wx, wy] = [px - x0, py - y0];
      const pixel = (dx, dy) => channels(src[(y0 + dy) * picW + x0 + dx]);
      out.push([0, 1, 2].map((k) => (pixel(0, 0)[k] * (1 - wx) + pixel(1, 0)[k] * wx) * (1 - wy) + (pixel(0, 1)[k] * (1 - wx) + pixel(1, 1)[k] * wx) * wy));
    }
  }
  return out;
}

test('the pass matches the pixel-by-pixel blend, inside the picture and reaching past its edges', () => {
  // Red and green ramps, blue a checkerboard (where every one of the four weights shows). Blue
  // allows more: a span's stride is rounded to a 256th of a pixel, a few levels at 255 a pixel.
  const [picW, picH] = [40, 30];
  const src = Uint32Array.from({ length: picW * picH }, (_, i) => {
    const [x, y] = [i % picW, Math.floor(i / picW)];
    return word(6 * x, 8 * y, ((x + y) % 2) * 255);
  });
  const allowed = [2, 2, 8];
  const [w, h, step] = [37, 21, 8];
  const across = Math.floor((w - 1) / step) + 2;
  const down = Math.floor((h - 1) / step) + 2;
  const cases = [
    // [label, picture point of grid point (col, row) as [u, v]]
    ['wholly inside', (c, r) => [0.2 + 0.03 * c + 0.01 * Math.sin(r), 0.25 + 0.1 * r + 0.005 * c]],
    ['past the left and top edges', (c, r) => [-0.1 + 0.05 * c, -0.05 + 0.12 * r]],
    ['past the right and bottom edges', (c, r) => [0.8 + 0.06 * c, 0.7 + 0.1 * r]],
    ['crossing the picture', (c, r) => [-0.2 + 0.3 * c, 0.1 + 0.2 * r + 0.02 * c]],
  ];
  for (const [label, point] of cases) {
    const u = new Float32Array(across * down);
    const v = new Float32Array(across * down);
    for (let r = 0; r < down; r++) for (let c = 0; c < across; c++) [u[r * across + c], v[r * across + c]] = point(c, r);
    const grid = { across, down, step, u, v };
    const out = new Uint32Array(w * h);
    warpPixels(src, picW, picH, grid, out, w, h);
    const expected = referenceWarp(src, picW, picH, grid, w, h);
    out.forEach((value, i) => {
      const got = channels(value);
      assert.equal(got[3], 255, `${label}: pixel ${i} opaque`);
      assert.ok(expected[i].every((e, k) => Math.abs(got[k] - e) <= allowed[k]), `${label}: pixel ${i} ${got} vs ${expected[i].map(Math.round)}`);
    });
  }
});

test('a grid whose step is not a power of two is refused', () => {
  assert.throws(() => warpPixels(new Uint32Array(4), 2, 2, grid(0, 1, 0, 1, 12), new Uint32Array(1), 1, 1), RangeError);
});
