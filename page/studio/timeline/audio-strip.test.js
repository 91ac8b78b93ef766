import assert from 'node:assert/strict';
import { test } from 'node:test';
import { columnPeak, STRIP_MAX_PX, stripWidth } from './audio-strip.js';

test('the strip is as wide as the timeline, 10 to 32000 pixels', () => {
  for (const [D, pxs, want] of [[10, 40, 400], [10.01, 40, 401], [0.1, 20, 10], [7200, 320, STRIP_MAX_PX], [3600, 8.75, 31500]]) {
    assert.equal(stripWidth(D, pxs), want, `${D} s at ${pxs}`);
  }
});

test('each column takes the largest envelope value of its frames', () => {
  const env = [0.1, 0.5, 0.2, 0.9, 0.3, 0.4];
  assert.deepEqual([0, 1, 2].map((i) => columnPeak(env, 3, i)), [0.5, 0.9, 0.4], 'fewer columns than frames');
  assert.deepEqual([0, 1, 2, 3].map((i) => columnPeak(env, 4, i)), [0.1, 0.5, 0.9, 0.4], 'a non-whole number of frames per column');
  assert.deepEqual(Array.from({ length: 12 }, (_, i) => columnPeak(env, 12, i)), [0.1, 0.1, 0.5, 0.5, 0.2, 0.2, 0.9, 0.9, 0.3, 0.3, 0.4, 0.4], 'more columns than frames');
  assert.equal(columnPeak([0, 0.01], 2, 1), 0.03, 'silence still draws a bar');
});

test('2 hours at 320 px/s: 32000 columns covering every frame once', () => {
  const frames = 360000;
  const env = new Float32Array(frames);
  env[frames - 1] = 1;
  env[123450] = 0.75;
  const columns = stripWidth(7200, 320);
  assert.equal(columns, STRIP_MAX_PX);
  assert.equal(columnPeak(env, columns, columns - 1), 1);
  const owner = Math.floor(123450 / (frames / columns));
  assert.equal(columnPeak(env, columns, owner), 0.75);
  assert.equal(columnPeak(env, columns, owner + 1), 0.03);
});
