import assert from 'node:assert/strict';
import { test } from 'node:test';
import { activeIndex, blockOpacity, lineMotion, popScale, typedText } from './animation.js';
import { easeBack, easeOut } from './easing.js';
import { timedCaption } from './test-support/measure.js';

const near = (a, b, what) => assert.ok(Math.abs(a - b) < 1e-9, `${what}: ${a} ≠ ${b}`);

test('the active word is found by index, so a repeated word lights where it is spoken', () => {
  const caption = timedCaption('no, no, no');
  for (const [t, ai] of [[-0.1, -1], [0, 0], [0.39, 0], [0.5, 1], [0.8, 2], [9, 2]]) {
    assert.equal(activeIndex(caption, t), ai, `t ${t}`);
  }
  // The walk stops at the first word not yet started.
  const jumbled = { words: [{ s: 0 }, { s: 2 }, { s: 1 }] };
  assert.equal(activeIndex(jumbled, 1.5), 0);
});

test('fade and pop change the block opacity near the caption ends; word does not', () => {
  const caption = { ...timedCaption('a b'), start: 1, showEnd: 3 };
  const cases = [
    ['fade', 1, 0], ['fade', 1.125, 0.875], ['fade', 2, 1], ['fade', 2.9, 0.5], ['fade', 3, 0], ['fade', 0.5, 0],
    ['pop', 2.5, 1], ['pop', 2.94, 0.5], ['pop', 3.1, 0],
    ['word', 1, 1], ['word', 3, 1], ['slide', 2.99, 1], ['type', 1, 1],
  ];
  for (const [kind, t, a] of cases) near(blockOpacity(kind, caption, t), a, `${kind} at ${t}`);
});

test('a popped word grows from 0.6 with an overshoot; before any word it rests at full size', () => {
  const caption = timedCaption('one two');
  const cases = [
    ['pop', -1, 0, 1], ['pop', 1, 0.4, 0.6], ['pop', 1, 0.47, 0.6 + 0.4 * easeBack(0.5)], ['pop', 1, 0.54, 1],
    ['word', 1, 0.47, 1],
  ];
  for (const [kind, ai, t, scale] of cases) near(popScale(kind, caption, ai, t), scale, `${kind} ${ai} ${t}`);
  assert.ok(popScale('pop', caption, 1, 0.47) > 1);
});

test('a sliding line rises and fades in from its first word, the first line from the caption start', () => {
  const caption = { ...timedCaption('a b c d', 1), start: 0.9 };
  const lines = [{ words: [{ i: 0 }, { i: 1 }] }, { words: [{ i: 2 }, { i: 3 }] }];
  const lh = 100;
  const cases = [
    [0, 0.8, 0, 55], [0, 0.9, 0, 55], [0, 1.04, easeOut(0.5), (1 - easeOut(0.5)) * 55], [0, 2, 1, 0],
    [1, 1.7, 0, 55], [1, 1.94, easeOut(0.5), (1 - easeOut(0.5)) * 55], [1, 2.08, 1, 0],
  ];
  for (const [li, t, la, dy] of cases) {
    const motion = lineMotion('slide', caption, lines[li], li, t, 1, lh);
    near(motion.la, la, `line ${li} at ${t}`);
    near(motion.dy, dy, `line ${li} at ${t}`);
  }
  near(lineMotion('slide', caption, lines[0], 0, 1.04, 0.5, lh).la, 0.5 * easeOut(0.5), 'scaled by the block');
  assert.deepEqual(lineMotion('word', caption, lines[1], 1, 0, 0.7, lh), { la: 0.7, dy: 0 });
});

test('typed words show a share of their letters as they are spoken', () => {
  const word = { s: 1, e: 1.4 };
  const short = { s: 1, e: 1.02 };
  const cases = [
    ['hello', word, 0.99, null], ['hello', word, 1, 'h'], ['hello', word, 1.2, 'hel'], ['hello', word, 1.4, 'hello'],
    ['hello', word, 7, 'hello'],
    // A very short word still types over 0.05 s.
    ['abcd', short, 1.01, 'a'], ['abcd', short, 1.025, 'ab'], ['abcd', short, 1.05, 'abcd'],
    ['a😀b', word, 1.2, 'a😀'],
  ];
  for (const [text, w, t, shown] of cases) assert.equal(typedText(text, w, t), shown, `${text} at ${t}`);
});
