import assert from 'node:assert/strict';
import test from 'node:test';
import { CONJ, chunkScript, splitText } from './chunk.js';

test('chunkScript cuts at sentence ends, then punctuation, then conjunctions, then a balanced wrap', () => {
  const cases = [
    ['Hello there. How are you?', 32, ['Hello there.', 'How are you?']],
    [
      'The quick brown fox jumped over the lazy dog near the riverbank today ok',
      32,
      ['The quick brown fox jumped', 'over the lazy dog near the', 'riverbank today ok'],
    ],
    [
      'I went home, and then I slept until noon because I was tired',
      20,
      ['I went home,', 'and then I slept', 'until noon', 'because I was tired'],
    ],
    ['Wait... what?!', 32, ['Wait...', 'what?!']],
    ['...', 32, []],
    ['', 32, []],
    ['   \n\n  ', 32, []],
    // Closing quotes and brackets stay with the sentence they close; leading terminators go.
    ['He said "Stop." Then (it ended.) Fine', 32, ['He said "Stop."', 'Then (it ended.)', 'Fine']],
    ['?! Odd start', 32, ['Odd start']],
    // Lines are cut apart even without a terminator; blank lines and spacing are cleaned.
    ['first line\r\n\n\nsecond   \t line', 32, ['first line', 'second line']],
    // Sentences are never joined, however short.
    ['Yes. No. Maybe.', 32, ['Yes.', 'No.', 'Maybe.']],
    // Digits count as words; pure punctuation does not.
    ['2024! — !', 32, ['2024!']],
    ['Привет, мир. Как дела?', 32, ['Привет, мир.', 'Как дела?']],
    // Sentence ends of the other scripts offered: Urdu full stop, Arabic question mark, danda, double danda.
    ['جنگ ختم ہوئی۔ فوج ہار گئی۔', 32, ['جنگ ختم ہوئی۔', 'فوج ہار گئی۔']],
    ['هل انتهت الحرب؟ نعم! انتهت.', 32, ['هل انتهت الحرب؟', 'نعم!', 'انتهت.']],
    ['قال «انتهت.» ثم سكت', 32, ['قال «انتهت.»', 'ثم سكت']],
    ['युद्ध खत्म हुआ। सेना हार गई॥ «अंत»', 32, ['युद्ध खत्म हुआ।', 'सेना हार गई॥', '«अंत»']],
    ['۔ شروع', 32, ['شروع']],
  ];
  for (const [text, max, pieces] of cases) assert.deepEqual(chunkScript(text, max), pieces, text);
});

test('splitText breaks at punctuation, keeping it on the left and dashes on the right', () => {
  const cases = [
    ['alpha beta, gamma delta; epsilon zeta', 12, 0, ['alpha beta,', 'gamma delta;', 'epsilon zeta']],
    ['one two three: four five six', 14, 0, ['one two three:', 'four five six']],
    ['we waited very long — then it came', 15, 0, ['we waited', 'very long', '— then it came']],
    ['we waited — then it came', 12, 0, ['we waited —', 'then it came']],
    ['a well-known long-winded story', 12, 0, ['a well-known', 'long-winded', 'story']],
    // The Arabic comma and semicolon break as their Latin forms do.
    ['الحرب انتهت، والجيش هزم؛ ثم عاد', 14, 0, ['الحرب انتهت،', 'والجيش هزم؛', 'ثم عاد']],
    ['short one', 32, 0, ['short one']],
    ['  padded  ', 32, 0, ['padded']],
    ['', 32, 0, []],
  ];
  for (const [text, max, level, pieces] of cases) assert.deepEqual(splitText(text, max, level), pieces, text);
});

test('splitText merges parts greedily while they fit', () => {
  assert.deepEqual(splitText('a, b, c, d, e, f', 7, 0), ['a, b,', 'c, d,', 'e, f']);
});

test('a single word longer than the maximum stays whole', () => {
  assert.deepEqual(splitText('Supercalifragilistic', 8, 0), ['Supercalifragilistic']);
  assert.deepEqual(splitText('tiny Supercalifragilistic end', 8, 2), ['tiny', 'Supercalifragilistic', 'end']);
});

test('CONJ matches the whitespace before a whole conjunction word, any case', () => {
  const cases = [
    ['rain And snow', ['rain', 'And snow']],
    ['rain or snow', ['rain', 'or snow']],
    ['rain oranges', ['rain oranges']],
    ['rain android', ['rain android']],
    ['stay, although late', ['stay,', 'although late']],
    ['red as blood', ['red', 'as blood']],
  ];
  for (const [text, parts] of cases) assert.deepEqual(text.split(CONJ), parts, text);
});
