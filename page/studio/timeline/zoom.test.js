import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fitPxs, pxsFromZoom, scrollKeeping, stepZoom, zoomForPxs, zoomRange } from './zoom.js';

const near = (a, b, msg) => assert.ok(Math.abs(a - b) < 1e-9, `${msg}: ${a} ≠ ${b}`);

test('the fit scale counts 900 pixels while the width is unknown and never drops below 0.3', () => {
  for (const [width, D, want] of [[1230, 60, 20], [0, 87, 10], [undefined, 870, 1], [1230, 3600, 1200 / 3600], [1230, 7200, 0.3], [900, 1e6, 0.3]]) {
    near(fitPxs(width, D), want, `${width} px, ${D} s`);
  }
});

test('the lowest scale is 0.6 × fit but at least 0.2; the highest 320', () => {
  for (const [fit, lowest] of [[20, 12], [0.3, 0.2], [1 / 3, 0.2], [1, 0.6]]) assert.deepEqual(zoomRange(fit), [lowest, 320]);
});

test('the slider moves the scale evenly on a log scale and back', () => {
  const range = [0.2, 320];
  near(pxsFromZoom(0, range), 0.2, 'z 0');
  near(pxsFromZoom(100, range), 320, 'z 100');
  near(pxsFromZoom(50, range), Math.sqrt(0.2 * 320), 'z 50');
  for (const z of [0, 12.5, 50, 77, 100]) near(zoomForPxs(pxsFromZoom(z, range), range), z, `z ${z}`);
  assert.equal(zoomForPxs(0.1, range), 0, 'below the range');
  assert.equal(zoomForPxs(1000, range), 100, 'above the range');
  assert.equal(zoomForPxs(320, [320, 320]), 0, 'a range of one scale');
});

test('the zoom buttons move the slider by 8, held between 0 and 100', () => {
  for (const [z, dir, want] of [[50, 1, 58], [50, -1, 42], [95, 1, 100], [3, -1, 0], [100, 1, 100]]) assert.equal(stepZoom(z, dir), want);
});

test('the scroll keeps the playhead where it was on screen, never below 0', () => {
  assert.equal(scrollKeeping(10, 40, 150), 250);
  assert.equal(scrollKeeping(1, 40, 150), 0);
});
