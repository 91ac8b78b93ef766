import assert from 'node:assert/strict';
import { test } from 'node:test';
import { DEMO } from './demo.js';
import { LAYOUT_CACHE_LIMIT, layoutCaption, layoutKey } from './layout.js';
import { templateById } from './templates.js';
import { measuringContext, timedCaption } from './test-support/measure.js';

const ink = templateById('ink'); // no spacing, no upper case
const boldYellow = templateById('bold-yellow');

const lineTexts = (layout) => layout.lines.map((line) => line.words.map((word) => word.text).join(' '));

test('words fill lines greedily; a word wider than the limit stands alone', () => {
  // At 20 px every letter and the space measure 10.
  const cases = [
    [1000, ['aa bbb c dddd'], 130],
    [60, ['aa bbb', 'c dddd'], 60],
    [59, ['aa', 'bbb c', 'dddd'], 50],
    [15, ['aa', 'bbb', 'c', 'dddd'], 40],
  ];
  for (const [maxW, lines, widest] of cases) {
    const layout = layoutCaption(measuringContext(), timedCaption('aa bbb c dddd'), ink, 20, maxW, null, new Map());
    assert.deepEqual(lineTexts(layout), lines, `maxW ${maxW}`);
    assert.equal(layout.widest, widest, `maxW ${maxW}`);
    assert.equal(layout.space, 10);
    assert.deepEqual(layout.lines.flatMap((line) => line.words.map((word) => word.i)), [0, 1, 2, 3]);
  }
});

test('a line width is its words and the spaces between them', () => {
  const layout = layoutCaption(measuringContext(), timedCaption('aa bbb c dddd'), ink, 20, 60, null, new Map());
  assert.deepEqual(layout.lines.map((line) => line.width), [60, 60]);
  assert.deepEqual(layout.lines[1].words.map((word) => word.width), [10, 40]);
});

test('display forms are drawn, upper-cased when the template says so', () => {
  const caption = timedCaption('no, well however,');
  caption.words[2].d = 'however';
  const layout = layoutCaption(measuringContext(), caption, boldYellow, 20, 5000, null, new Map());
  assert.deepEqual(lineTexts(layout), ['NO, WELL HOWEVER']);
});

test('only the given word is laid out when an index is given', () => {
  const layout = layoutCaption(measuringContext(), timedCaption('one two three'), ink, 20, 5000, 1, new Map());
  assert.deepEqual(layout.lines.map((line) => line.words.map((word) => [word.i, word.text])), [[[1, 'two']]]);
  assert.equal(layout.widest, 30);
});

test('letter spacing is set where the canvas has it, and measured with the words', () => {
  const ctx = measuringContext();
  const layout = layoutCaption(ctx, timedCaption('ab'), boldYellow, 91.8, 5000, null, new Map());
  assert.equal(ctx.letterSpacing, '0.92px');
  assert.match(ctx.font, /^400 91\.8px "Anton"/);
  assert.equal(layout.widest, 2 * (91.8 / 2 + 0.92));

  const plain = measuringContext({ letterSpacing: false });
  layoutCaption(plain, timedCaption('ab'), boldYellow, 91.8, 5000, null, new Map());
  assert.equal('letterSpacing' in plain, false);
});

test('the cache key changes with every input of the layout and with nothing else', () => {
  const base = [timedCaption('one two', 12.5), boldYellow, 91.84, 1651.2, null, true];
  const key = (change = {}) => {
    const args = [...base];
    for (const [at, value] of Object.entries(change)) args[at] = value;
    return layoutKey(...args);
  };
  const changed = [
    ['other words', { 0: timedCaption('one too', 12.5) }],
    ['a word split in two', { 0: timedCaption('on etwo', 12.5) }],
    ['another font', { 1: { ...boldYellow, font: 'Lora' } }],
    ['another weight', { 1: { ...boldYellow, weight: 700 } }],
    ['upper case off', { 1: { ...boldYellow, upper: false } }],
    ['other spacing', { 1: { ...boldYellow, ls: 0.02 } }],
    ['a size a tenth apart', { 2: 91.94 }],
    ['another width', { 3: 1651.3 }],
    ['one word alone', { 4: 0 }],
    ['the fonts not yet arrived', { 5: false }],
  ];
  for (const [what, change] of changed) assert.notEqual(key(change), key(), what);
  const same = [
    ['another start', { 0: timedCaption('one two', 3) }],
    ['other colours and place', { 1: { ...boldYellow, fill: '#000000', active: '#00ff00', pos: 0.3, shiftX: 0.2 } }],
    ['another template in the same type', { 1: templateById('pop-word') }],
    ['the same size to a tenth', { 2: 91.8 }],
    ['the sample caption with the same words', { 0: { ...DEMO, words: timedCaption('one two').words } }],
  ];
  for (const [what, change] of same) assert.equal(key(change), key(), what);
});

test('the spoken language is in the key where it changes the writing: direction, script font order', () => {
  const spoken = (text, lang) => layoutKey({ ...timedCaption(text), lang }, boldYellow, 91.84, 1651.2, null, true);
  assert.notEqual(spoken('2024 15', 'arabic'), spoken('2024 15', 'english'), 'digits only');
  assert.notEqual(spoken('جنگ ختم', 'urdu'), spoken('جنگ ختم', 'arabic'), 'Nastaliq before Naskh');
  assert.equal(spoken('one two', 'urdu'), spoken('one two', 'english'), 'Latin words');
});

test('a caption whose words change gets a new layout from the same cache, with no clearing', () => {
  const ctx = measuringContext();
  const cache = new Map();
  const caption = timedCaption('one two three');
  assert.deepEqual(lineTexts(layoutCaption(ctx, caption, ink, 20, 1000, null, cache)), ['one two three']);
  caption.words = timedCaption('four five').words;
  assert.deepEqual(lineTexts(layoutCaption(ctx, caption, ink, 20, 1000, null, cache)), ['four five']);
  caption.words[1].d = 'six';
  assert.deepEqual(lineTexts(layoutCaption(ctx, caption, ink, 20, 1000, null, cache)), ['four six']);
});

test('a cached layout is returned without measuring again', () => {
  const ctx = measuringContext();
  const cache = new Map();
  const caption = timedCaption('one two three');
  const first = layoutCaption(ctx, caption, ink, 20, 100, null, cache);
  const measured = ctx.measured;
  assert.equal(layoutCaption(ctx, caption, ink, 20, 100, null, cache), first);
  assert.equal(ctx.measured, measured);
  assert.notEqual(layoutCaption(ctx, caption, ink, 20, 100, 1, cache), first);
  assert.equal(cache.size, 2);
});

test('a cache holding more than 4000 layouts is emptied before the next is stored', () => {
  assert.equal(LAYOUT_CACHE_LIMIT, 4000);
  for (const [held, after] of [[3999, 4000], [4000, 4001], [4001, 1]]) {
    const cache = new Map(Array.from({ length: held }, (_, i) => [`k${i}`, {}]));
    layoutCaption(measuringContext(), timedCaption('a b'), ink, 20, 100, null, cache);
    assert.equal(cache.size, after, `holding ${held}`);
  }
});
