import assert from 'node:assert/strict';
import { test } from 'node:test';
import { exportClipPosition, isJump } from './clip-positions.js';

const near = (a, b, label) => assert.ok(Math.abs(a - b) < 1e-9, `${label}: ${a} ≠ ${b}`);

test('expected clip position: offset plus time into the scene, looping and kept off the clip end', () => {
  const cases = [
    // offset, scene start, t, clip length → position
    [0.8, 10, 10, 3, 0.8],
    [0.8, 10, 11.5, 3, 2.3],
    [0.8, 10, 13, 3, 0.8],
    [0.8, 10, 14.9, 3, 2.7],
    [0.8, 10, 12.18, 3, 2.95],
    [0.8, 10, 12.199, 3, 2.95],
    [0, 0, 2.99, 3, 2.95],
    [0, 0, 3.01, 3, 0.01],
    [0.8, 10, 9, 3, 2.8],
    [0.8, 10, 30, 0, 20.8],
    [0, 10, 9, 0, 0],
    [0, 0, 5, 0.03, 0],
  ];
  for (const [offset, start, t, d, want] of cases) near(exportClipPosition(offset, start, t, d), want, `${offset}+(${t}−${start}) in ${d} s`);
});

test('a position is a jump when first asked, when going back and when far ahead', () => {
  const cases = [
    // asked, last asked → jump
    [1, null, true], [1, undefined, true], [0, null, true],
    [1.0333, 1, false], [1.59, 1, false], [1.61, 1, true],
    [1, 1, false], [0.9995, 1, false], [0.998, 1, true],
    [0.1, 2.9, true],
  ];
  for (const [exp, last, want] of cases) assert.equal(isJump(exp, last), want, `${exp} after ${last}`);
});
