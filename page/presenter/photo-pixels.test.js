import assert from 'node:assert/strict';
import { test } from 'node:test';
import { alphaFromMask, fitWithin, mostlyCutOut } from './photo-pixels.js';

test('sizes fit within their longer side and are never enlarged', () => {
  const cases = [
    [[2048, 1536, 1024], { w: 1024, h: 768 }],
    [[1536, 2048, 1024], { w: 768, h: 1024 }],
    [[800, 600, 1024], { w: 800, h: 600 }],
    [[1000, 1000, 200], { w: 200, h: 200 }],
    [[5000, 10, 200], { w: 200, h: 1 }],
  ];
  for (const [[w, h, longest], want] of cases) assert.deepEqual(fitWithin(w, h, longest), want, `${w}×${h}`);
});

test('a photo counts as cut out above 6 % nearly see-through pixels', () => {
  // 100 pixels, `clear` of them at opacity `alpha`, the rest opaque.
  const pixels = (clear, alpha = 0) => Uint8ClampedArray.from({ length: 400 }, (_, i) => (i % 4 === 3 ? (i < 4 * clear ? alpha : 255) : 9));
  const cases = [
    [pixels(0), false],
    [pixels(6), false],
    [pixels(7), true],
    [pixels(7, 19), true],
    [pixels(50, 20), false],
    [new Uint8ClampedArray(0), false],
  ];
  cases.forEach(([rgba, want], k) => assert.equal(mostlyCutOut(rgba), want, `case ${k}`));
});

test('a mask becomes the opacity of black pixels', () => {
  assert.deepEqual([...alphaFromMask(Uint8Array.of(0, 128, 255))], [0, 0, 0, 0, 0, 0, 0, 128, 0, 0, 0, 255]);
});
