import assert from 'node:assert/strict';
import test from 'node:test';
import { clamp } from './numbers.js';

test('clamp limits a value to a range', () => {
  const cases = [
    [5, 0, 10, 5],
    [-3, 0, 10, 0],
    [12, 0, 10, 10],
    [0, 0, 10, 0],
    [10, 0, 10, 10],
    [-50, -45, 45, -45],
    [2.5, 2, 30, 2.5],
  ];
  for (const [v, a, b, out] of cases) assert.equal(clamp(v, a, b), out, `${v} in ${a}..${b}`);
});
