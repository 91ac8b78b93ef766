import assert from 'node:assert/strict';
import { test } from 'node:test';
import { layerValue, shownValue } from './prop-values.js';

test('panel values become layer fields within their limits', () => {
  const L = { start: 2, end: 6 };
  const cases = [
    ['w', '45', 0.45],
    ['w', '1', 0.02],
    ['w', '400', 3],
    ['op', '55', 0.55],
    ['op', '120', 1],
    ['rot', '-35', -35],
    ['start', '1.5', 1.5],
    ['start', '9', 5.9],
    ['start', '-3', 0],
    ['start', 'abc', 0],
    ['end', '8', 8],
    ['end', '25', 10],
    ['end', '1', 2.1],
    ['end', '', 2.1],
    ['text', 'Hello\nthere', 'Hello\nthere'],
    ['glow', true, true],
  ];
  for (const [field, raw, expected] of cases) assert.equal(layerValue(field, raw, L, 10), expected, `${field} ${raw}`);
});

test('sliders show degrees for rotation and percents otherwise', () => {
  assert.equal(shownValue('rot', -90), '-90°');
  assert.equal(shownValue('w', 0.455), '46%');
  assert.equal(shownValue('op', 1), '100%');
});
