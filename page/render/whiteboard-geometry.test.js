import assert from 'node:assert/strict';
import { test } from 'node:test';
import { penTip, revealBands, revealEase } from './whiteboard-geometry.js';

const near = (actual, expected, label) => assert.ok(Math.abs(actual - expected) < 1e-9, `${label}: ${actual} ≠ ${expected}`);

test('reveal eases out and finishes 1.4 s after the scene starts', () => {
  const cases = [[-1, 0], [0, 0], [0.7, 0.75], [1.4, 1], [5, 1]];
  for (const [since, ez] of cases) near(revealEase(since), ez, `${since} s`);
});

test('bands uncover in turn, alternating direction, one pixel taller than a band', () => {
  const W = 600;
  const H = 600;
  // ez × 3.75 − 0.55 b is each band's share; ez 0.2 gives 0.75, 0.2, 0 for the first three.
  const cases = [
    [0, [0, 0, 0, 0, 0, 0]],
    [0.2, [0.75, 0.2, 0, 0, 0, 0]],
    [1, [1, 1, 1, 1, 1, 1]],
  ];
  for (const [ez, shares] of cases) {
    const bands = revealBands(ez, W, H);
    assert.equal(bands.length, 6);
    bands.forEach((r, b) => {
      near(r.w, W * shares[b], `ez ${ez} band ${b} width`);
      near(r.x, b % 2 ? W - W * shares[b] : 0, `ez ${ez} band ${b} x`);
      near(r.y, b * 100, `band ${b} y`);
      near(r.h, 101, `band ${b} height`);
    });
  }
});

test('pen tip sits at the edge of the last started band', () => {
  const cases = [
    [0, null],
    [0.1, { x: 375, y: 55 }], // band 0 uncovered to 0.375 of 1000
    [0.2, { x: 1000 - 200, y: 155 }], // band 1 (right to left) at 0.2
    [1, { x: 1000 - 1000, y: 555 }], // last band finished at its left edge
  ];
  for (const [ez, want] of cases) {
    const got = penTip(ez, 1000, 600);
    if (!want) assert.equal(got, null, `ez ${ez}`);
    else {
      near(got.x, want.x, `ez ${ez} x`);
      near(got.y, want.y, `ez ${ez} y`);
    }
  }
});
