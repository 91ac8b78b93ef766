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
