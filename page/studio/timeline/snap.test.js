import assert from 'node:assert/strict';
import { test } from 'node:test';
import { snapPointList, snapTime } from './snap.js';

test('snapping takes the nearest point within 8 pixels', () => {
  const cases = [
    // time, points, scale, snapping on, expected
    [5.15, [5], 40, true, 5, '0.15 s from a layer end at 40 px/s snaps (threshold 0.2 s)'],
    [5.2, [5], 40, true, 5.2, 'exactly the threshold does not snap'],
    [5.02, [5], 320, true, 5, 'within 0.025 s at 320 px/s'],
    [5.03, [5], 320, true, 5.03, 'beyond 0.025 s at 320 px/s'],
    [5.15, [5], 40, false, 5.15, 'snapping off'],
    [5.25, [5.5, 5, 6], 20, true, 5.5, 'equally near: the first listed'],
    [5.12, [5.2, 5, 6], 40, true, 5.2, 'the nearest wins'],
    [5.15, [], 40, true, 5.15, 'no points'],
  ];
  for (const [time, points, pxs, on, want, why] of cases) assert.equal(snapTime(time, points, pxs, on), want, why);
});

test('snap points: the ends, the playhead, other layers and scene starts', () => {
  const skip = { start: 1, end: 2 };
  const layers = [skip, { start: 3, end: 4 }];
  const scenes = [{ start: 0, end: 5 }, { start: 5, end: 9 }];
  assert.deepEqual(snapPointList({ D: 9, playhead: 2.5, layers, skip, scenes }), [0, 9, 2.5, 3, 4, 0, 5]);
  assert.deepEqual(snapPointList({ D: 9, playhead: 2.5, layers, skip: null, scenes: [] }), [0, 9, 2.5, 1, 2, 3, 4]);
});
