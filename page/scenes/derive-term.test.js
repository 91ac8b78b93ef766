import assert from 'node:assert/strict';
import test from 'node:test';
import { deriveTerm, termWords } from './derive-term.js';
import { LEXICON } from './lexicon.js';
import { FALLBACKS, STOP } from './word-lists.js';

test('the word lists are complete', () => {
  assert.equal(STOP.size, 224);
  assert.equal(FALLBACKS.length, 12);
  assert.equal(LEXICON.length, 42);
  for (const [i, row] of LEXICON.entries()) {
    assert.ok(row.term && row.keys.length >= 5, `row ${i + 1}`);
    assert.ok(row.keys.every((key) => /^[a-z]+$/.test(key)), `row ${i + 1} keys`);
  }
});

test('termWords lower-cases, keeps letters and apostrophes, drops possessives', () => {
  const cases = [
    ["The king's crown", ['the', 'king', 'crown']],
    ["Don't STOP", ['dont', 'stop']],
    ["rock'n'roll", ['rocknroll']],
    ["'s alone", ['alone']],
    ['Hello, WORLD-42 again', ['hello', 'world', 'again']],
    ['Café résumé', ['café', 'résumé']],
    ['', []],
  ];
  for (const [text, words] of cases) assert.deepEqual(termWords(text), words, text);
});

const term = (n) => LEXICON[n - 1].term;

test('deriveTerm picks the lexicon row with the most hits, then the earliest first hit', () => {
  const cases = [
    ['two hits beat one', 'The war was lost and the army was defeated', term(8)],
    ['equal hits: the first hit wins', 'Money and love', term(4)],
    ['a prefix hit counts like any other', 'Lost the war and was defeated', term(13)],
    ['equal hits the other way round', 'Love and money', term(9)],
    ['each occurrence counts', 'war, darkness and darkness', term(15)],
    ['a key of two rows goes to the earlier row', 'prison', term(3)],
    ['the later row wins with more hits', 'prison police', term(29)],
    ['a long key begins a long word', 'the watchers', term(36)],
    ['a long word begins a long key', 'so mysteri', term(16)],
    ['a possessive hits its key', "The king's", term(39)],
    ['a key inside a contraction', "Don't panic", term(7)],
  ];
  for (const [name, text, want] of cases) assert.equal(deriveTerm(text, 0), want, name);
});

test('deriveTerm falls back to the two most telling words', () => {
  const cases = [
    ['equal scores keep their order', 'Incredible adventures await', 'incredible adventures'],
    ['a short word must equal a key', 'They hated it', 'hated'],
    ['no prefix either way; people is a stop word', 'manipulative people', 'manipulative'],
    ['a short key never hits by prefix', 'the cashier', 'cashier'],
    ['repeats add up', 'flowers garden garden', 'garden flowers'],
  ];
  for (const [name, text, want] of cases) assert.equal(deriveTerm(text, 0), want, name);
});

test('deriveTerm without telling words takes the fallbacks in turn', () => {
  const cases = [
    ['', 0, 0],
    ['it is what it is', 1, 1],
    ['a cat ran', 2, 2],
    ["don't you think so", 11, 11],
    ['', 12, 0],
    ['the', 25, 1],
  ];
  for (const [text, idx, at] of cases) assert.equal(deriveTerm(text, idx), FALLBACKS[at], `${text} @ ${idx}`);
});
