import assert from 'node:assert/strict';
import test from 'node:test';
import { planAsrChunks, speechInside } from './plan-chunks.js';

const runs = (...pairs) => pairs.map(([s, e]) => ({ s, e }));
const rounded = (pieces) => pieces.map((piece) => piece.map((t) => Math.round(t * 1000) / 1000));

test('planAsrChunks closes a piece before it would pass 28 s and widens every piece', () => {
  const cases = [
    ['a third run that would make 40 s starts a new piece', runs([0, 10], [12, 25], [27, 40]), 60, [[0, 25.3], [26.8, 40.3]]],
    ['widening stops at the end of the voiceover', runs([0, 10], [12, 25], [27, 40]), 40.1, [[0, 25.3], [26.8, 40.1]]],
    ['a single 70 s run is cut inside speech into 28 + 28 + 14', runs([1, 71]), 80, [[0.8, 29.3], [28.8, 57.3], [56.8, 71.3]]],
    ['a run ending exactly 28 s after the piece start still joins it', runs([2, 5], [20, 30]), 40, [[1.8, 30.3]]],
    ['a long run after short ones closes the open piece first', runs([0, 3], [5, 40]), 45, [[0, 3.3], [4.8, 33.3], [32.8, 40.3]]],
    ['without runs the whole voiceover is one run', [], 12, [[0, 12]]],
    ['a long voiceover without runs is cut every 28 s', undefined, 60, [[0, 28.3], [27.8, 56.3], [55.8, 60]]],
    ['a voiceover of no length has no pieces', [], 0, []],
  ];
  for (const [name, given, duration, expected] of cases) {
    assert.deepEqual(rounded(planAsrChunks(given, duration)), expected, name);
  }
});

test('speechInside counts only the speech between the two times', () => {
  const speech = runs([0, 10], [12, 25], [27, 40]);
  assert.equal(speechInside(speech, 0, 25.3), 23);
  assert.equal(speechInside(speech, 9, 13), 2);
  assert.equal(speechInside(speech, 10, 12), 0);
  assert.equal(speechInside([], 0, 5), 0);
});
