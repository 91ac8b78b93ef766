import assert from 'node:assert/strict';
import { test } from 'node:test';
import { layoutWords, lineMiddles, maxLineWidth, presenterBox, thumbWords, titleWords } from './thumb-layout.js';

// Every character is half the font size wide, a space included.
const measure = (text, size) => text.length * size * 0.5;

test('thumbnail words: trimmed, upper-cased, split at any whitespace, at most six', () => {
  const cases = [
    ['  why rivers\trun\ndry  ', ['WHY', 'RIVERS', 'RUN', 'DRY']],
    ['one two three four five six seven eight', ['ONE', 'TWO', 'THREE', 'FOUR', 'FIVE', 'SIX']],
    ['   ', []],
    [undefined, []],
  ];
  for (const [text, words] of cases) assert.deepEqual(thumbWords(text), words, String(text));
  assert.equal(titleWords('  How the river ran dry today '), 'HOW THE RIVER RAN');
  assert.equal(titleWords(''), '');
});

test('words break into greedy lines at the largest size that gives at most three fitting lines', () => {
  const size = (steps) => 170 * 0.9 ** steps;
  const cases = [
    // 170 px: "AB CD" is 425 wide, fits 500; "AB CD EF" (680) does not.
    ['fits at once', ['AB', 'CD', 'EF'], 500, { size: 170, lines: ['AB CD', 'EF'] }],
    // A pair ("AB CD", 2.5 × size) fits 300 only from 111.5 px, four shrinks on; before, six lines.
    ['shrinks until three lines', ['AB', 'CD', 'EF', 'GH', 'IJ', 'KL'], 300, { size: size(4), lines: ['AB CD', 'EF GH', 'IJ KL'] }],
    // One 10-letter word: 850 wide at 170; fits 600 once 85 × 0.9^k ≤ 60, at k = 4.
    ['a single wide word shrinks', ['ABCDEFGHIJ'], 600, { size: size(4), lines: ['ABCDEFGHIJ'] }],
    // Never fits: the twelfth layout is kept at its own size.
    ['none fits', ['A'.repeat(200)], 100, { size: size(11), lines: ['A'.repeat(200)] }],
    ['no words', [], 100, { size: 170, lines: [] }],
  ];
  for (const [name, words, max, expected] of cases) {
    const got = layoutWords(words, max, measure);
    assert.deepEqual(got.lines, expected.lines, name);
    assert.ok(Math.abs(got.size - expected.size) < 1e-9, `${name}: ${got.size} vs ${expected.size}`);
  }
});

test('the line measurer is asked no more than twelve sizes', () => {
  const sizes = new Set();
  layoutWords(['WIDE'], 1, (text, px) => { sizes.add(px); return measure(text, px); });
  assert.equal(sizes.size, 12);
});

test('lines are centred on the middle of the picture, 1.02 × size apart', () => {
  const cases = [
    [1, 100, [360]],
    [2, 100, [360 - 51, 360 + 51]],
    [3, 100, [360 - 102, 360, 360 + 102]],
  ];
  for (const [count, size, middles] of cases) {
    lineMiddles(count, size, 720).forEach((y, i) => assert.ok(Math.abs(y - middles[i]) < 1e-9, `${count}: ${y}`));
  }
});

test('line width and presenter box follow the picture', () => {
  assert.equal(maxLineWidth(1000, true), 580);
  assert.equal(maxLineWidth(1000, false), 860);
  // 500 × 1000 photo on 1280 × 720: 705.6 high, 352.8 wide, 17.64 beyond the right edge.
  const box = presenterBox(1280, 720, 500, 1000);
  const expected = { x: 1280 - 352.8 + 17.64, y: 14.4, w: 352.8, h: 705.6 };
  for (const key of Object.keys(expected)) assert.ok(Math.abs(box[key] - expected[key]) < 1e-9, `${key}: ${box[key]}`);
});
