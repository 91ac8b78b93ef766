import assert from 'node:assert/strict';
import { test } from 'node:test';
import { easeBack, easeOut } from './easing.js';

const near = (a, b, what) => assert.ok(Math.abs(a - b) < 1e-9, `${what}: ${a} ≠ ${b}`);

test('easeOut runs from 0 to 1, fast first, clamped outside', () => {
  for (const [x, y] of [[-1, 0], [0, 0], [0.5, 0.875], [0.25, 1 - 0.75 ** 3], [1, 1], [3, 1]]) {
    near(easeOut(x), y, `easeOut(${x})`);
  }
});

test('easeBack starts at 0, ends at 1 and overshoots between', () => {
  for (const [x, y] of [[-2, 0], [0, 0], [1, 1], [5, 1], [0.5, 1 + 2.70158 * -0.125 + 1.70158 * 0.25]]) {
    near(easeBack(x), y, `easeBack(${x})`);
  }
  const samples = Array.from({ length: 99 }, (_, i) => easeBack((i + 1) / 100));
  assert.ok(Math.max(...samples) > 1.05, 'overshoots');
  assert.ok(samples.at(-1) > 1, 'settles from above');
});
