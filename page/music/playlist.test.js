import assert from 'node:assert/strict';
import { test } from 'node:test';
import { piecesFrom, playlist } from './playlist.js';

test('the files play in turn, loop and are cut at the video end', () => {
  const cases = [
    { lengths: [4, 3], endT: 10, want: [[0, 0, 0, 4], [1, 0, 4, 7], [0, 0, 7, 10]] },
    { lengths: [5], endT: 12, want: [[0, 0, 0, 5], [0, 0, 5, 10], [0, 0, 10, 12]] },
    { lengths: [20, 3], endT: 12, want: [[0, 0, 0, 12]] },
    { lengths: [2, 0, 2], endT: 5, want: [[0, 0, 0, 2], [2, 0, 2, 4], [0, 0, 4, 5]] },
    { lengths: [], endT: 5, want: [] },
    { lengths: [0], endT: 5, want: [] },
    { lengths: [3], endT: 0, want: [] },
  ];
  for (const { lengths, endT, want } of cases) {
    const got = playlist(lengths, endT).map((p) => [p.file, p.offset, p.start, p.end]);
    assert.deepEqual(got, want, `${lengths} over ${endT} s`);
  }
});

test('playing from the middle starts inside the piece there', () => {
  const pieces = playlist([4, 3], 10);
  assert.deepEqual(piecesFrom(pieces, 5), [
    { file: 1, offset: 1, start: 5, end: 7 },
    { file: 0, offset: 0, start: 7, end: 10 },
  ]);
  assert.deepEqual(piecesFrom(pieces, 0), pieces);
  assert.deepEqual(piecesFrom(pieces, 10), []);
});
