// What the text AI is asked for the pack: the instruction, with the channel's niche when one is
// chosen, and the request with the narration. The project has no topic of its own, so it is empty.
import { cutText } from './cut-text.js';

export const PACK_MAX_TOKENS = 2000;
const SCRIPT_MAX = 6000;
const TOPIC = '';

export function packSystem(nicheYt) {
  const base = 'You are a YouTube SEO expert for faceless channels. English only. No emojis in titles.';
  return nicheYt ? `${base} The channel niche is ${nicheYt}; use the title styles and search words that work best in this niche.` : base;
}

export function packRequest(narration) {
  return [
    `Video topic: "${TOPIC}".`,
    `Script (shortened): """${cutText(narration, SCRIPT_MAX)}"""`,
    'Reply with JSON only, with the keys "titles" (a list of 5 click-worthy but honest titles, each at most 70 characters), '
      + '"description" (2 short paragraphs that hook the viewer and summarise the video, then one line asking to subscribe, then 3 relevant hashtags), '
      + '"tags" (a list of 15 search tags) and "thumbnail_text" (3 to 5 punchy words for the thumbnail).',
  ].join('\n');
}
