import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { configurationsDiffer, joinSegments } from './mp4-segments.js';

const A = Uint8Array.of(1, 100, 0, 31);
const A_COPY = Uint8Array.of(1, 100, 0, 31);
const B = Uint8Array.of(1, 100, 0, 32);
const US = 33333;

// Frames [first, end) at 30 fps as one encoder would give them; `order` reorders them (decode order).
function segment(first, end, desc = A, { order = (times) => times, dur = US } = {}) {
  const times = Array.from({ length: end - first }, (_, i) => Math.round((first + i) * (1e6 / 30)));
  return { desc, samples: order(times).map((pts) => ({ size: 1, pts, dur, key: pts === times[0] })), store: null };
}
const frameNumbers = (joined) => joined.samples.map((s) => Math.round((s.pts * 30) / 1e6));
const range = (first, end) => Array.from({ length: end - first }, (_, i) => first + i);

describe('segments join in time order while each starts where the last ended', () => {
  const cases = [
    { name: 'one segment', segments: [segment(0, 90)], frames: range(0, 90) },
    { name: 'listed out of time order', segments: [segment(60, 150), segment(0, 60)], frames: range(0, 150) },
    { name: 'three finished', segments: [segment(0, 60), segment(60, 120), segment(120, 150)], frames: range(0, 150) },
    { name: 'stopped in the first: the later ones leave a gap and are dropped', segments: [segment(0, 25), segment(60, 84)], frames: range(0, 25) },
    { name: 'stopped in the second: the first whole, the second as far as it got', segments: [segment(0, 60), segment(60, 100), segment(120, 140)], frames: range(0, 100) },
    { name: 'a segment with nothing yet is left out', segments: [segment(0, 60), { desc: null, samples: [], store: null }, undefined], frames: range(0, 60) },
    { name: 'frames without durations are measured by their spacing', segments: [segment(0, 60, A, { dur: 0 }), segment(60, 90, A, { dur: 0 })], frames: range(0, 90) },
    {
      name: 'reordered frames (decode order) keep their order inside each segment',
      segments: [segment(0, 4, A, { order: ([a, b, c, d]) => [a, c, b, d] }), segment(4, 8, A, { order: ([a, b, c, d]) => [a, d, b, c] })],
      frames: [0, 2, 1, 3, 4, 7, 5, 6],
    },
    { name: 'overlapping segments are not joined', segments: [segment(0, 60), segment(30, 90)], frames: range(0, 60) },
    { name: 'nothing at all', segments: [], frames: [] },
  ];
  for (const c of cases) test(c.name, () => assert.deepEqual(frameNumbers(joinSegments(c.segments)), c.frames));
});

describe('one sample description per distinct decoder configuration', () => {
  const cases = [
    { name: 'equal configurations share one', descs: [A, A_COPY, A], want: [A], runs: [[0, 1]] },
    { name: 'a different one gets its own from its first sample', descs: [A, B], want: [A, B], runs: [[0, 1], [60, 2]] },
    { name: 'a configuration seen before is used again', descs: [A, B, A], want: [A, B], runs: [[0, 1], [60, 2], [120, 1]] },
    { name: 'none given (VP9): one description', descs: [null, null], want: [null], runs: [[0, 1]] },
  ];
  for (const c of cases) {
    test(c.name, () => {
      const joined = joinSegments(c.descs.map((desc, k) => segment(k * 60, k * 60 + 60, desc)));
      assert.deepEqual(joined.descs, c.want);
      assert.deepEqual(joined.entryRuns, c.runs);
    });
  }
});

test('configurations differ only when two known ones are not the same bytes', () => {
  const cases = [
    [[A, A_COPY], false],
    [[A, null], false],
    [[A, undefined, B], true],
    [[null, null], false],
    [[], false],
  ];
  for (const [descs, want] of cases) assert.equal(configurationsDiffer(descs.map((desc) => desc !== undefined && { desc })), want, String(descs));
});
