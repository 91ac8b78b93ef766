import assert from 'node:assert/strict';
import { test } from 'node:test';
import { galleryTime } from './gallery-time.js';

const caption = (start, end) => ({ start, end, showEnd: end + 0.5, words: [] });
const CAPTIONS = [caption(0, 2), caption(3, 3.2), caption(5, 8)];

test('the time a frame card shows', () => {
  const cases = [
    // kind, preview point, seconds since the start, captions, expected
    ['template', 5.5, 0, CAPTIONS, 5, 'the caption at the preview point, from its start'],
    ['template', 5.5, 4, CAPTIONS, 6, 'looped through its 3 s'],
    ['template', 3.1, 0.5, CAPTIONS, 3.5, 'a 0.2 s caption loops over 0.6 s'],
    ['template', 3.1, 0.7, CAPTIONS, 3.1, '… and starts again after 0.6 s'],
    ['template', 2.9, 1.3, CAPTIONS, 3.1, 'between captions: the second caption, looped over 0.6 s'],
    ['template', 9, 0.5, [caption(1, 2)], 1.5, 'no caption on, one caption: that one'],
    ['template', 7.25, 3, [], 7.25, 'no captions: the preview point, still'],
    ['grade', 7.25, 0, CAPTIONS, 7.25, 'effects start at the preview point'],
    ['noiseType', 7.25, 5, CAPTIONS, 8.25, 'and loop every 4 s'],
    ['atmos', 0, 3.5, [], 3.5, 'without captions as well'],
  ];
  for (const [kind, at, elapsed, captions, expected, why] of cases) {
    assert.ok(Math.abs(galleryTime(kind, at, elapsed, captions) - expected) < 1e-9, `${why}: ${galleryTime(kind, at, elapsed, captions)}`);
  }
});
