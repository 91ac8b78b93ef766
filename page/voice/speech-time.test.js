import assert from 'node:assert/strict';
import test from 'node:test';
import { mapFor } from './speech-time.js';

const close = (actual, expected, label) => assert.ok(Math.abs(actual - expected) < 1e-9, `${label}: ${actual} ≠ ${expected}`);

test('mapFor lays the runs end to end', () => {
  const map = mapFor([{ s: 1, e: 2 }, { s: 4, e: 4.5 }, { s: 6, e: 8 }]);
  assert.equal(map.total, 3.5);
  const cases = [
    // speech time, prefer the next run, clock time
    [-1, false, 1],
    [0, true, 1],
    [0.25, false, 1.25],
    [1, false, 2],
    [1, true, 4],
    [1.2, false, 4.2],
    [1.5, false, 4.5],
    [1.5, true, 6],
    [2.5, true, 7],
    [3.5, true, 8],
    [9, false, 8],
  ];
  for (const [st, preferNext, t] of cases) close(map.at(st, preferNext), t, `at(${st}, ${preferNext})`);
});

test('the end of the last run stays in that run even when the next run is preferred', () => {
  const map = mapFor([{ s: 0, e: 1 }, { s: 2, e: 3 }]);
  close(map.at(2, true), 3, 'end');
  close(map.at(2, false), 3, 'end');
});

test('one run maps by a plain offset; no runs map everything to 0', () => {
  const one = mapFor([{ s: 10, e: 20 }]);
  close(one.at(4, true), 14, 'one run');
  assert.equal(mapFor([]).total, 0);
  assert.equal(mapFor([]).at(3, true), 0);
});
