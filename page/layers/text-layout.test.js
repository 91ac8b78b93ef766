import assert from 'node:assert/strict';
import { test } from 'node:test';
import { textStyle } from './tables.js';
import { lineFactors, renderScale, textLayout, textLines } from './text-layout.js';

// Every letter half as wide as the font is high, plus its letter spacing.
const measure = (text, font, spacing) => text.length * (0.5 * Number(/(\d+)px/.exec(font)[1]) + spacing);

const close = (a, b) => Math.abs(a - b) < 1e-9;

test('lines: split at line breaks and trimmed; empty ones dropped unless the text is one line', () => {
  const cases = [
    // text, upper case, lines
    ['', false, ['']],
    [undefined, false, ['']],
    ['  Hello  ', false, ['Hello']],
    ['Hello', true, ['HELLO']],
    ['\n', false, [' ']],
    [' \n  \r\n', false, [' ']],
    ['a\n\n b ', false, ['a', 'b']],
    ['Straße\nnext', true, ['STRASSE', 'NEXT']],
  ];
  for (const [text, upper, lines] of cases) assert.deepEqual(textLines(text, upper), lines, JSON.stringify(text));
});

test('line sizes: a chapter kicker at 0.42, a lower third\'s further lines at 0.55, else all full', () => {
  const cases = [
    ['chapter', 1, [1]], ['chapter', 2, [0.42, 1]], ['chapter', 3, [0.42, 1, 1]],
    ['lower', 1, [1]], ['lower', 3, [1, 0.55, 0.55]], ['title', 2, [1, 1]], ['news', 1, [1]],
  ];
  for (const [style, count, factors] of cases) assert.deepEqual(lineFactors(style, count), factors, `${style} × ${count}`);
});

test('canvas size: widest line, the style\'s margins and 0.4 × 110 px of room on every side', () => {
  const cases = [
    // text, style, [width, height]: widest + 2 × horizontal margin + 88 (+ 24.2 for "lower"),
    // lines × 127.6 + 2 × vertical margin + 88, each rounded up.
    ['', 'title', [160, 251]], // an empty line is 10 px wide
    ['ab', 'title', [260, 251]],
    ['ab', 'boxed', [297, 278]],
    ['ab', 'news', [297, 278]],
    ['ab', 'quote', [363, 326]],
    ['ab', 'chapter', [260, 282]],
    ['ab', 'lower', [333, 273]],
    ['ab\ncd', 'clean', [260, 379]],
  ];
  for (const [text, style, size] of cases) {
    const layout = textLayout(text, textStyle(style), measure);
    assert.deepEqual([layout.width, layout.height], size, `${JSON.stringify(text)} in ${style}`);
    assert.deepEqual(layout.box, { x: 44, y: 44, w: size[0] - 88, h: size[1] - 88 }, `${style} box`);
  }
});

test('a two-line chapter has a small spaced kicker above a full-size title', () => {
  const layout = textLayout('Part one\nThe start', textStyle('chapter'), measure);
  const [kicker, title] = layout.lines;
  assert.equal(kicker.text, 'PART ONE');
  assert.match(kicker.font, /^700 46px "Oswald"/);
  assert.equal(kicker.spacing, 13.2);
  assert.ok(close(kicker.height, 1.16 * 46.2));
  assert.match(title.font, /^700 110px "Oswald", "Arial Black", Impact, sans-serif$/);
  assert.equal(title.spacing, 0);
  // The kicker starts below the vertical margin (0.3 × 110) and the title right under it.
  assert.ok(close(kicker.cy, 44 + 33 + kicker.height / 2));
  assert.ok(close(title.cy, 44 + 33 + kicker.height + title.height / 2));
  // Both centred on the box.
  for (const line of layout.lines) assert.ok(close(line.left + line.width / 2, layout.box.x + layout.box.w / 2));
});

test('a lower third is left-aligned past its accent bar, its further lines smaller', () => {
  const layout = textLayout('Ada Lovelace\nMathematician\nLondon', textStyle('lower'), measure);
  assert.deepEqual(layout.lines.map((line) => /(\d+)px/.exec(line.font)[1]), ['110', '61', '61']);
  // Room 44 + bar 24.2 + 0.8 × the margin of 55.
  for (const line of layout.lines) assert.ok(close(line.left, 112.2));
  assert.equal(layout.width, Math.ceil(12 * 55 + 2 * 55 + 88 + 24.2));
});

test('rendering scale: enough not to magnify, in half steps, within the limits', () => {
  const cases = [
    // shown at this many times the layout's size, layout width × height, scale
    [0.4, 300, 100, 1], [1, 300, 100, 1], [1.01, 300, 100, 1.5], [2.4, 300, 100, 2.5],
    [2.5, 300, 100, 2.5], [9, 300, 100, 4], [3, 4000, 200, 2.048], [3, 10000, 100, 1],
  ];
  for (const [need, width, height, scale] of cases) {
    assert.ok(close(renderScale(need, width, height), scale), `${need} × ${width}x${height}: ${renderScale(need, width, height)}`);
  }
});
