import assert from 'node:assert/strict';
import test from 'node:test';
import { FALLBACKS } from '../scenes/word-lists.js';
import { distinctVisual, fallbackVisual, withoutVariant } from './fallback-visual.js';
import { SHOT_VARIANTS } from './shot-variants.js';

test('without AI a scene is described by its longest telling words and a camera variant', () => {
  const cases = [
    [{ i: 0, text: 'The ancient pyramids hide incredible secrets.' }, 0,
      'incredible, pyramids, ancient, secrets, extreme close-up, shallow depth of field'],
    // Variant (i × 7 + k) mod 20: scene 3 with k 2 takes variant 3.
    [{ i: 3, text: "The king's castle." }, 2, 'castle, king, overhead top-down view'],
    // Only stop words: a stock subject (i + k) mod 12 instead.
    [{ i: 5, text: 'And then they were there.' }, 0, `${FALLBACKS[5]}, ${SHOT_VARIANTS[15]}`],
    [{ i: 11, text: '' }, 3, `${FALLBACKS[2]}, ${SHOT_VARIANTS[0]}`],
  ];
  for (const [scene, k, visual] of cases) assert.equal(fallbackVisual(scene, k), visual, scene.text);
});

test('a variant is cut off at the first camera variant, wherever it stands', () => {
  assert.equal(withoutVariant('a man at a desk, wide establishing shot'), 'a man at a desk');
  assert.equal(withoutVariant('ocean, golden hour backlight, moody blue hour'), 'ocean');
  assert.equal(withoutVariant('a wide establishing shot of a bay'), 'a wide establishing shot of a bay');
});

test('an equal description gets the next camera variant, and again while it still collides', () => {
  const used = new Set(['a man at a desk']);
  assert.equal(distinctVisual('A man at a desk', 0, used), `A man at a desk, ${SHOT_VARIANTS[1]}`);
  // A description that already ends in a variant swaps it instead of adding one.
  const taken = new Set(['a man at a desk, wide establishing shot', `a man at a desk, ${SHOT_VARIANTS[15]}`]);
  // Scene 2: k = 1 gives variant 15, which is taken too, so k = 2 gives variant 16.
  assert.equal(distinctVisual('a man at a desk, wide establishing shot', 2, taken), `a man at a desk, ${SHOT_VARIANTS[16]}`);
  // Scene 0: k = 1 lands on the variant it already had, so k = 2.
  assert.equal(distinctVisual('a man at a desk, wide establishing shot', 0, taken), `a man at a desk, ${SHOT_VARIANTS[2]}`);
  // Nothing taken: unchanged.
  assert.equal(distinctVisual('a lake', 4, new Set()), 'a lake');
});

test('after 20 tries a description keeps colliding rather than looping on', () => {
  const every = new Set(['a lake', ...SHOT_VARIANTS.map((v) => `a lake, ${v}`)]);
  // Tries k = 1 … 20 go through every variant and end on (i × 7 + 20) mod 20.
  assert.equal(distinctVisual('a lake', 1, every), `a lake, ${SHOT_VARIANTS[7]}`);
  every.delete(`a lake, ${SHOT_VARIANTS[9]}`);
  assert.equal(distinctVisual('a lake', 1, every), `a lake, ${SHOT_VARIANTS[9]}`);
});
