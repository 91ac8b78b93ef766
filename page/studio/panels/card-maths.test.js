import assert from 'node:assert/strict';
import { test } from 'node:test';
import { captionCardFont, captionCardWords, cardProgress, stickerCardBox } from './card-maths.js';

const ROUND_SECONDS = 1.6 / 0.7;

test('a transition card holds at the start, plays, holds at the end and repeats', () => {
  const at = (share) => cardProgress(share * ROUND_SECONDS);
  const cases = [[0, 0], [0.1, 0], [0.2, 0], [0.35, 0.25], [0.5, 0.5], [0.65, 0.75], [0.8, 1], [0.95, 1]];
  for (const [share, p] of cases) assert.ok(Math.abs(at(share) - p) < 1e-9, `at ${share} of a round: ${at(share)}`);
  for (const T of [0.3, 0.9, 1.7]) assert.ok(Math.abs(cardProgress(T) - cardProgress(T + ROUND_SECONDS)) < 1e-9);
});

test('a caption card: the template size × 3.2 of the card height, at most 30, shrunk to 86 % of the width', () => {
  const narrow = (px) => px * 4;
  const wide = (px) => px * 10;
  // 108 × 0.085 × 3.2 = 29.376, narrow enough to stay.
  assert.ok(Math.abs(captionCardFont({ size: 0.085 }, 108, 192, narrow) - 29.376) < 1e-9);
  // 108 × 0.16 × 3.2 = 55.3 is held at 30.
  assert.equal(captionCardFont({ size: 0.16 }, 108, 192, narrow), 30);
  // 300 pixels wide at 30 is shrunk until it takes 0.86 × 192.
  const px = captionCardFont({ size: 0.16 }, 108, 192, wide);
  assert.ok(Math.abs(wide(px) - 0.86 * 192) < 1e-9);
});

test('caption card words follow the template’s case', () => {
  assert.deepEqual(captionCardWords({ upper: true }), ['YOUR', 'CAPTION', 'HERE']);
  assert.deepEqual(captionCardWords({ upper: false }), ['Your', 'Caption', 'Here']);
});

test('a sticker card box keeps the sticker’s aspect inside 80 % of the width and 75 % of the height', () => {
  assert.deepEqual(stickerCardBox(1), { w: 81, h: 81 });
  const wide = stickerCardBox(4.4);
  assert.ok(Math.abs(wide.w - 0.8 * 192) < 1e-9 && Math.abs(wide.w / wide.h - 4.4) < 1e-9);
});
