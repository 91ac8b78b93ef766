import assert from 'node:assert/strict';
import test from 'node:test';
import { forgetClip, STUCK_MS, watchClip } from './stuck-clips.js';

test('a clip is stuck once its position has not changed for more than 700 ms', () => {
  assert.equal(STUCK_MS, 700);
  const item = {};
  // [clock ms, play position, stuck]
  const steps = [
    [1000, 2, false], [1500, 2, false], [1700, 2, false], [1701, 2, true], [2500, 2, true],
    [2600, 2.04, false], [3300, 2.04, false], [3301, 2.04, true],
  ];
  for (const [now, position, stuck] of steps) assert.equal(watchClip(item, position, now), stuck, `${now} ms at ${position} s`);
});

test('a forgotten clip is not stuck and starts its watch afresh, even at its old position', () => {
  const item = {};
  watchClip(item, 2, 0);
  assert.equal(watchClip(item, 2, 5000), true);
  item._stuck = true;
  forgetClip(item);
  assert.equal(item._stuck, false);
  assert.equal(watchClip(item, 2, 9000), false);
  assert.equal(watchClip(item, 2, 9700), false);
  assert.equal(watchClip(item, 2, 9701), true);
});
