import assert from 'node:assert/strict';
import test from 'node:test';
import { letters } from './letters.js';

test('letters counts Unicode letters and digits only', () => {
  const cases = [
    ['Hello', 5],
    ['however,', 7],
    ['"Stop!"', 4],
    ['2024', 4],
    ["don't", 4],
    ['—', 0],
    ['...', 0],
    ['', 0],
    ['Привет', 6],
    ['日本語', 3],
    ['٣٤', 2],
    ['½', 1],
    ['café', 4],
    ['👍', 0],
  ];
  for (const [word, count] of cases) assert.equal(letters(word), count, word);
});
