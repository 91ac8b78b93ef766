import assert from 'node:assert/strict';
import test from 'node:test';
import { pieceSegments } from './piece-segments.js';

const chunk = (t, text) => ({ t, text });
const rounded = (segments) => segments.map(({ start, end, text }) => [Math.round(start * 1000) / 1000, Math.round(end * 1000) / 1000, text]);

test('a piece’s chunks become segments on the voiceover’s clock', () => {
  const cases = [
    ['times are offset by the piece start, text collapsed and trimmed', 10, 20,
      [chunk([0.5, 2], '  Hello \n  there. '), chunk([2.5, 4], 'How are you?')],
      [[10.5, 12, 'Hello there.'], [12.5, 14, 'How are you?']]],
    ['noise tags, bare punctuation and empty chunks are dropped', 0, 10,
      [chunk([0, 1], '[Music]'), chunk([1, 2], ' (applause) '), chunk([2, 3], '...'), chunk([3, 4], ' - ! … ?'), chunk([4, 5], '  '),
        chunk([5, 6], 'Real words.'), chunk([6, 7], '[Music] and more')],
      [[5, 6, 'Real words.'], [6, 7, '[Music] and more']]],
    ['a missing start follows the previous phrase, a missing end is the piece end', 5, 15,
      [chunk([1, 2], 'One.'), chunk([null, 4], 'Two.'), chunk([4.5, null], 'Three.')],
      [[6, 7, 'One.'], [7, 9, 'Two.'], [9.5, 15, 'Three.']]],
    ['the first phrase without a start begins at the piece start', 5, 15,
      [chunk(undefined, 'Untimed.')],
      [[5, 15, 'Untimed.']]],
    ['times outside the piece are clamped into it', 10, 20,
      [chunk([-3, 5], 'Early.'), chunk([8, 40], 'Late.')],
      [[10, 15, 'Early.'], [18, 20, 'Late.']]],
    ['a phrase lasts at least 0.1 s', 0, 10,
      [chunk([2, 2], 'Blink.'), chunk([3, 2.5], 'Backwards.')],
      [[2, 2.1, 'Blink.'], [3, 3.1, 'Backwards.']]],
    ['a phrase starting at the very end may run past it by 0.1 s', 0, 10,
      [chunk([10, 10], 'Last.')],
      [[10, 10.1, 'Last.']]],
    ['an overlapping phrase is pushed to the previous end and keeps 0.3 s', 0, 10,
      [chunk([1, 4], 'First.'), chunk([2, 3], 'Inside.')],
      [[1, 4, 'First.'], [4, 4.3, 'Inside.']]],
    ['a phrase pushed past the piece end never ends before it starts', 0, 10,
      [chunk([10, 10], 'Last.'), chunk([10, 10], 'After.')],
      [[10, 10.1, 'Last.'], [10.1, 10.2, 'After.']]],
  ];
  for (const [name, a, b, chunks, expected] of cases) {
    assert.deepEqual(rounded(pieceSegments({ text: 'ignored', chunks }, a, b)), expected, name);
  }
});

test('without chunks the whole text spans the piece, and no text gives no segment', () => {
  assert.deepEqual(rounded(pieceSegments({ text: ' Just  text ', chunks: [] }, 3, 9)), [[3, 9, 'Just text']]);
  assert.deepEqual(pieceSegments({ text: '', chunks: [] }, 3, 9), []);
  assert.deepEqual(pieceSegments({ text: '[Music]' }, 3, 9), []);
});
