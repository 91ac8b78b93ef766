import assert from 'node:assert/strict';
import { test } from 'node:test';
import { frameSizeFor } from '../render/geometry.js';
import { fitFrame } from './fit.js';

test('each shape fills the room it is short of, with 14 px on each side of that side', () => {
  const cases = [
    // shape, view, expected shown size
    ['16:9', [1000, 600], [972, 547]],
    ['16:9', [1000, 400], [661, 372]],
    ['9:16', [1000, 600], [322, 572]],
    ['1:1', [1000, 600], [572, 572]],
    ['1:1', [400, 900], [372, 372]],
  ];
  for (const [shape, [vw, vh], expected] of cases) {
    const size = frameSizeFor(shape, '1080');
    const fit = fitFrame(size, vw, vh);
    assert.deepEqual([fit.width, fit.height], expected, `${shape} in ${vw}×${vh}`);
    assert.equal(fit.k, Math.min((vw - 28) / size[0], (vh - 28) / size[1]));
  }
});

test('a view smaller than its room counts each side as 50 px', () => {
  const fit = fitFrame([1920, 1080], 10, 10);
  assert.equal(fit.k, 50 / 1920);
  assert.deepEqual([fit.width, fit.height], [50, 28]);
});
