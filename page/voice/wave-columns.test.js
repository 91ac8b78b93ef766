import assert from 'node:assert/strict';
import test from 'node:test';
import { waveCanvasSize, waveColumns, waveX } from './wave-columns.js';

test('the strip is at least 200 device pixels wide and 110 CSS pixels high', () => {
  const cases = [
    [800, 1, 800, 110],
    [800, 2, 1600, 220],
    [150, 1, 200, 110],
    [90, 2, 200, 220],
    [333.4, 1.5, 500, 165],
    [640, 0, 640, 110],
    [640, undefined, 640, 110],
  ];
  for (const [css, ratio, width, height] of cases) assert.deepEqual(waveCanvasSize(css, ratio), { width, height }, `${css} × ${ratio}`);
});

test('each column shows its loudest frame and whether its middle is in speech', () => {
  const env = Float32Array.from([0.1, 0.9, 0.2, 0.4, 0, 0.3, 1, 0.5]);
  const runs = [{ s: 0.02, e: 0.06 }, { s: 0.12, e: 0.14 }];
  // Two frames per column, so middles fall at 0.02, 0.06, 0.10 and 0.14 s.
  const { peak, speech } = waveColumns(env, runs, 0.02, 4);
  assert.deepEqual([...peak].map((v) => +v.toFixed(2)), [0.9, 0.4, 0.3, 1]);
  assert.deepEqual([...speech], [1, 1, 0, 1]);
});

test('a strip wider than the envelope repeats frames', () => {
  const env = Float32Array.from([0.2, 0.8]);
  const { peak, speech } = waveColumns(env, [{ s: 0.02, e: 0.04 }], 0.02, 5);
  assert.deepEqual([...peak].map((v) => +v.toFixed(2)), [0.2, 0.2, 0.2, 0.8, 0.8]);
  assert.deepEqual([...speech], [0, 0, 0, 1, 1]);
});

test('times map to the nearest pixel column', () => {
  const cases = [[0, 10, 200, 0], [5, 10, 200, 100], [2.5024, 10, 200, 50], [10, 10, 200, 200]];
  for (const [t, duration, width, x] of cases) assert.equal(waveX(t, duration, width), x, `${t} of ${duration}`);
});
