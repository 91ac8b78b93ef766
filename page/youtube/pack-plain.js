// The pack made from the narration alone, for when no text AI can be asked. It has the shape of
// an AI answer, so both are read the same way.
import { STOP } from '../scenes/word-lists.js';
import { cutText } from './cut-text.js';

const PLAIN_TITLE = 'New video';
const SUBSCRIBE = 'Subscribe for more.';
const TAG_COUNT = 12;
const DESCRIPTION_MAX = 900;
const MIN_WORD = 5;

// The narration: every caption's text, joined by single spaces.
export function scriptPlain(captions) {
  return captions.map((caption) => caption.text ?? '').join(' ');
}

// The most frequent words of five or more letters a–z (and apostrophes); equal counts keep the
// order in which the words first came.
export function narrationTags(narration) {
  const counts = new Map();
  for (const word of narration.toLowerCase().match(/[a-z']+/g) ?? []) {
    if (word.length < MIN_WORD || STOP.has(word)) continue;
    counts.set(word, (counts.get(word) ?? 0) + 1);
  }
  return [...counts].sort((a, b) => b[1] - a[1]).slice(0, TAG_COUNT).map(([word]) => word);
}

// The first two paragraphs, cut to length, then the request to subscribe.
function plainDescription(narration) {
  const opening = narration.split(/\n\s*\n/).slice(0, 2).join('\n\n');
  return `${cutText(opening, DESCRIPTION_MAX)}\n\n${SUBSCRIBE}`;
}

export function plainPack(narration) {
  return { titles: [PLAIN_TITLE], description: plainDescription(narration), tags: narrationTags(narration), thumbnail_text: '' };
}
