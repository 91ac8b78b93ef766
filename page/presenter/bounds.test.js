import assert from 'node:assert/strict';
import { test } from 'node:test';
import { opaqueBounds, widen, worthTrimming } from './bounds.js';

// A width × height picture, transparent except the listed [x, y, opacity] pixels.
function picture(width, height, pixels) {
  const rgba = new Uint8ClampedArray(width * height * 4);
  for (const [x, y, a] of pixels) rgba[4 * (y * width + x) + 3] = a;
  return rgba;
}

test('opaque bounds hold every pixel above the opacity floor', () => {
  const cases = [
    { pixels: [], above: 12, want: null },
    { pixels: [[3, 2, 12]], above: 12, want: null },
    { pixels: [[3, 2, 13]], above: 12, want: { x: 3, y: 2, w: 1, h: 1 } },
    { pixels: [[1, 4, 255], [6, 1, 200], [2, 7, 90]], above: 12, want: { x: 1, y: 1, w: 6, h: 7 } },
    { pixels: [[0, 0, 255], [9, 9, 255]], above: 12, want: { x: 0, y: 0, w: 10, h: 10 } },
    // Every second row and column: odd positions go unseen.
    { pixels: [[3, 3, 255]], above: 24, step: 2, want: null },
    { pixels: [[3, 3, 255], [4, 6, 255], [8, 2, 255]], above: 24, step: 2, want: { x: 4, y: 2, w: 5, h: 5 } },
    { pixels: [[2, 2, 24]], above: 24, step: 2, want: null },
  ];
  for (const { pixels, above, step, want } of cases) {
    assert.deepEqual(opaqueBounds(picture(10, 10, pixels), 10, 10, above, step), want, JSON.stringify(pixels));
  }
});

test('a photo is trimmed only when more than one row or column goes', () => {
  const cases = [
    [null, false],
    [{ x: 0, y: 0, w: 100, h: 80 }, false],
    [{ x: 1, y: 0, w: 99, h: 80 }, false],
    [{ x: 1, y: 1, w: 99, h: 79 }, false],
    [{ x: 1, y: 0, w: 98, h: 80 }, true],
    [{ x: 0, y: 2, w: 100, h: 78 }, true],
    [{ x: 10, y: 10, w: 80, h: 60 }, true],
  ];
  for (const [bounds, want] of cases) assert.equal(worthTrimming(bounds, 100, 80), want, JSON.stringify(bounds));
});

test('widening stays within the picture', () => {
  assert.deepEqual(widen({ x: 10, y: 20, w: 30, h: 40 }, 2, 100, 100), { x: 8, y: 18, w: 34, h: 44 });
  assert.deepEqual(widen({ x: 1, y: 0, w: 98, h: 99 }, 2, 100, 100), { x: 0, y: 0, w: 100, h: 100 });
});
