// The stock-footage search term of a scene's narration: the best lexicon row, else the two
// most telling words, else a fallback that varies with the scene.
import { LEXICON } from './lexicon.js';
import { FALLBACKS, STOP } from './word-lists.js';

// Lower-case words; "king's" gives "king" and "don't" gives "dont".
export function termWords(text) {
  const runs = text.toLowerCase().match(/[\p{L}']+/gu) ?? [];
  return runs.map((w) => (w.endsWith("'s") ? w.slice(0, -2) : w.replaceAll("'", ''))).filter(Boolean);
}

// Short words must match a key exactly; long words also match long keys by a shared beginning.
function hits(word, key) {
  if (word === key) return true;
  if (word.length <= 5 || key.length <= 4) return false;
  return word.startsWith(key) || key.startsWith(word);
}

function bestRow(words) {
  let best = null;
  for (const row of LEXICON) {
    let count = 0;
    let first = -1;
    words.forEach((word, at) => {
      if (!row.keys.some((key) => hits(word, key))) return;
      count += 1;
      if (first < 0) first = at;
    });
    if (count > 0 && (!best || count > best.count || (count === best.count && first < best.first))) {
      best = { row, count, first };
    }
  }
  return best?.row ?? null;
}

// Words of four letters or more that are not stop words say something about a picture.
export function isTellingWord(word) {
  return word.length > 3 && !STOP.has(word);
}

function scoredWords(words) {
  const scores = new Map();
  for (const word of words) {
    if (!isTellingWord(word)) continue;
    scores.set(word, (scores.get(word) ?? 0) + 1 + word.length / 20);
  }
  // A stable sort keeps equal scores in their order of first appearance.
  return [...scores].sort((a, b) => b[1] - a[1]).slice(0, 2).map(([word]) => word);
}

export function deriveTerm(text, idx) {
  const words = termWords(text);
  const row = bestRow(words);
  if (row) return row.term;
  const telling = scoredWords(words);
  return telling.length ? telling.join(' ') : FALLBACKS[idx % FALLBACKS.length];
}
