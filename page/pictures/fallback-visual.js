// Picture descriptions without a text AI, and camera variants that keep every scene's description
// its own.
import { sceneKeywords } from '../scenes/scene-keywords.js';
import { FALLBACKS } from '../scenes/word-lists.js';
import { SHOT_VARIANTS } from './shot-variants.js';

const MAX_TRIES = 20;

function variant(i, k) {
  return SHOT_VARIANTS[(i * 7 + k) % SHOT_VARIANTS.length];
}

// The scene's most telling words, or a stock subject when it has none, seen through a camera
// variant; `k` picks another variant and subject.
export function fallbackVisual(scene, k) {
  const words = sceneKeywords(scene);
  const subject = words.length ? words.join(', ') : FALLBACKS[(scene.i + k) % FALLBACKS.length];
  return `${subject}, ${variant(scene.i, k)}`;
}

// The description up to its first camera variant, so variants are swapped rather than piled up.
export function withoutVariant(visual) {
  const cuts = SHOT_VARIANTS.map((v) => visual.indexOf(`, ${v}`)).filter((at) => at >= 0);
  return cuts.length ? visual.slice(0, Math.min(...cuts)) : visual;
}

// `visual` for scene `i`, with another camera variant while it equals a description in `used`
// (lower-cased); after 20 tries it stays as it is.
export function distinctVisual(visual, i, used) {
  let result = visual;
  for (let k = 1; k <= MAX_TRIES && used.has(result.toLowerCase()); k += 1) {
    result = `${withoutVariant(result)}, ${variant(i, k)}`;
  }
  return result;
}
