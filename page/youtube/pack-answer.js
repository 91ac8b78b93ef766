// The text AI's answer read into the pack's fields. The answer is outside text: it is checked and
// turned into plain texts as a whole before any field is written, and a member of an odd type is
// made text or left out rather than stopping half-way.
import { cutText } from './cut-text.js';

export const TITLE_MAX = 100;
export const THUMB_TEXT_MAX = 60;
const TAGS_MAX = 480;
export const BAD_ANSWER = 'the AI answer was not in the expected format';

// A text or a number as text; anything else (objects, lists, nothing) as empty.
function asText(value) {
  return typeof value === 'string' || typeof value === 'number' ? String(value) : '';
}

// Trimmed, non-empty texts from a list, or from a single text split at `separator` when given.
function textsOf(value, separator) {
  const single = asText(value);
  const items = Array.isArray(value) ? value.map(asText) : separator ? single.split(separator) : [single];
  return items.map((item) => item.trim()).filter(Boolean);
}

// Tags joined by ", ", ending before the first tag that would take the text past the limit.
export function joinTags(value) {
  let joined = '';
  for (const tag of textsOf(value, ',')) {
    const next = joined ? `${joined}, ${tag}` : tag;
    if (next.length > TAGS_MAX) break;
    joined = next;
  }
  return joined;
}

function isPackAnswer(answer) {
  return answer !== null && typeof answer === 'object' && !Array.isArray(answer)
    && ['titles', 'description', 'tags'].some((key) => key in answer);
}

// { title, alternatives, description, tags, thumbText }; throws on an answer of another form.
export function readPack(answer) {
  if (!isPackAnswer(answer)) throw new Error(BAD_ANSWER);
  const titles = textsOf(answer.titles);
  return {
    title: cutText(titles[0] ?? '', TITLE_MAX),
    alternatives: titles.slice(1),
    description: asText(answer.description).trim(),
    tags: joinTags(answer.tags),
    thumbText: cutText(asText(answer.thumbnail_text).trim().toUpperCase(), THUMB_TEXT_MAX),
  };
}
