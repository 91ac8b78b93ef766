import assert from 'node:assert/strict';
import test from 'node:test';
import { NO_TRANSCRIPT, NO_VOICE, NO_WORDS, align, finishCaptions } from './align.js';

const project = (transcript, runs, duration = 30) => ({ env: new Float32Array(1), duration, transcript, runs });
const near = (a, b) => Math.abs(a - b) < 1e-9;
const times = (caption) => caption.words.map((w) => [w.w, +w.s.toFixed(4), +w.e.toFixed(4)]);

test('align refuses missing input with the messages users see', () => {
  const cases = [
    [{ env: null, duration: 10, transcript: [{ start: 0, end: 1, text: 'hi' }], runs: [] }, NO_VOICE],
    [{ env: new Float32Array(1), duration: 0, transcript: [{ start: 0, end: 1, text: 'hi' }], runs: [] }, NO_VOICE],
    [project(null, []), NO_TRANSCRIPT],
    [project([], []), NO_TRANSCRIPT],
    [project([{ start: 0, end: 2, text: '... — !' }, { start: 2, end: 3, text: '' }], []), NO_WORDS],
  ];
  for (const [input, message] of cases) assert.throws(() => align(input, 32), { message }, message);
});

test('pauses between runs take time but no letters', () => {
  const [caption] = align(project([{ start: 0, end: 3, text: 'alpha gamma' }], [{ s: 0, e: 1 }, { s: 2, e: 3 }]), 32);
  assert.deepEqual(times(caption), [['alpha', 0, 1], ['gamma', 2, 3]]);
  assert.equal(caption.start, 0);
  assert.equal(caption.end, 3);
});

test('every caption keeps the spoken language its words are written in', () => {
  const transcript = [{ start: 0, end: 4, text: 'جنگ ختم ہوئی۔ فوج ہار گئی۔' }];
  assert.deepEqual(align(project(transcript, []), 32, 'urdu').map((c) => [c.text, c.lang]), [
    ['جنگ ختم ہوئی۔', 'urdu'], ['فوج ہار گئی۔', 'urdu'],
  ]);
  assert.equal(align(project(transcript, []), 32)[0].lang, 'english');
});

test('without speech runs inside it a segment spreads its words by weight over its whole length', () => {
  // Weights: "Hi" 3, "there" 6, "ok" 3; 12 in all over 12 s.
  const [caption] = align(project([{ start: 10, end: 22, text: 'Hi there ok' }], [{ s: 0, e: 5 }, { s: 25, e: 28 }]), 32);
  assert.deepEqual(times(caption), [['Hi', 10, 13], ['there', 13, 19], ['ok', 19, 22]]);
});

test('runs are cut to the segment and slivers of 20 ms or less are ignored', () => {
  const runs = [{ s: 0, e: 4.01 }, { s: 5, e: 6 }, { s: 6.99, e: 9 }];
  const [caption] = align(project([{ start: 4, end: 7, text: 'one two' }], runs), 32);
  // Only 5..6 is left: the 10 ms at 4.00..4.01 and at 6.99..7.00 carry nothing.
  assert.deepEqual(times(caption), [['one', 5, 5.5], ['two', 5.5, 6]]);
});

test('a segment reported ending before it starts puts its words at its start', () => {
  const [caption] = align(project([{ start: 5, end: 4, text: 'odd timing' }], []), 32);
  assert.deepEqual(times(caption), [['odd', 5, 5], ['timing', 5, 5]]);
});

test('captions of one segment share its speech in reading order and carry their text', () => {
  const captions = align(project([{ start: 0, end: 4, text: 'Hello there. How are you?' }], [{ s: 0.5, e: 3.5 }]), 32);
  assert.deepEqual(captions.map((c) => c.text), ['Hello there.', 'How are you?']);
  const words = captions.flatMap((c) => c.words);
  for (let i = 1; i < words.length; i++) assert.ok(near(words[i].s, words[i - 1].e), `no gap before ${words[i].w}`);
  assert.equal(words[0].s, 0.5);
  assert.ok(near(words.at(-1).e, 3.5));
  assert.equal(captions[0].start, captions[0].words[0].s);
  assert.equal(captions[1].end, captions[1].words.at(-1).e);
});

test('maxChars decides where captions are cut', () => {
  const transcript = [{ start: 0, end: 6, text: 'I went home, and then I slept until noon because I was tired' }];
  const texts = (max) => align(project(transcript, []), max).map((c) => c.text);
  assert.deepEqual(texts(20), ['I went home,', 'and then I slept', 'until noon', 'because I was tired']);
  assert.deepEqual(texts(90), ['I went home, and then I slept until noon because I was tired']);
});

test('captions are sorted by start and overlaps are pushed back behind the previous end', () => {
  const transcript = [
    { start: 4, end: 6, text: 'later words' },
    { start: 0, end: 5, text: 'first long phrase here' },
  ];
  const captions = align(project(transcript, []), 32);
  assert.deepEqual(captions.map((c) => c.text), ['first long phrase here', 'later words']);
  const [first, second] = captions;
  assert.equal(first.end, 5);
  assert.equal(second.start, 5);
  // "later" was timed 4..5 and is pushed to 5..5.
  assert.deepEqual(times(second), [['later', 5, 5], ['words', 5, 6]]);
  assert.equal(second.end, 6);
});

test('an overlap repair keeps a pushed caption at least 0.1 s long', () => {
  const transcript = [
    { start: 0, end: 3, text: 'outer caption words' },
    { start: 1, end: 2, text: 'inner' },
  ];
  const [, inner] = align(project(transcript, []), 32);
  assert.equal(inner.start, 3);
  assert.ok(near(inner.end, 3.1));
  assert.deepEqual(times(inner), [['inner', 3, 3]]);
});

test('finishCaptions: short pauses are bridged, long ones linger 0.5 s, the last stays up to 1 s within the voice', () => {
  const caption = (start, end) => ({ start, end, words: [{ w: 'x', s: start, e: end }] });
  const cases = [
    ['next 0.8 s after the end', [caption(0, 1), caption(1.8, 2)], 10, [1.8, 3]],
    ['next 1.2 s after the end', [caption(0, 1), caption(2.2, 3)], 10, [1.5, 4]],
    ['next exactly 1.0 s after the end', [caption(0, 1), caption(2, 3)], 10, [1.5, 4]],
    ['last ends at 9.8 of 10', [caption(9, 9.8)], 10, [10]],
    ['last ends at 12 of 10', [caption(11, 12)], 10, [12]],
    ['last ends at 5 of 10', [caption(4, 5)], 10, [6]],
  ];
  for (const [name, caps, duration, showEnds] of cases) {
    finishCaptions(caps, duration);
    caps.forEach((c, i) => assert.ok(near(c.showEnd, showEnds[i]), `${name}: ${c.showEnd}`));
  }
});

test('finishCaptions drops trailing commas, semicolons and colons of any script from the last word only', () => {
  const cases = [
    [['well,', 'however,'], ['well,', 'however']],
    [['so;:,'], ['so']],
    [['first:', 'then...'], ['first:', 'then...']],
    [['end.'], ['end.']],
    [['wait,', '—'], ['wait,', '—']],
    [['الحرب،', 'انتهت،'], ['الحرب،', 'انتهت']],
    [['هزم؛'], ['هزم']],
    [['ختم۔'], ['ختم۔']],
  ];
  for (const [written, shown] of cases) {
    const words = written.map((w) => ({ w, s: 0, e: 1 }));
    finishCaptions([{ start: 0, end: 1, words }], 5);
    assert.deepEqual(words.map((w) => w.d), shown, written.join(' '));
    assert.deepEqual(words.map((w) => w.w), written, 'the words as written stay');
  }
});
