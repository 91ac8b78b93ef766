// The time the gallery's frame cards show, `elapsed` seconds after they started.
import { captionAt } from '../voice/caption-at.js';

// Moving effects run in loops of this many seconds from the preview point.
export const EFFECT_LOOP = 4;
// A caption shorter than this is looped over this long, so its last word is seen.
export const SHORTEST_CAPTION_LOOP = 0.6;

// Template cards loop through one caption so its highlighted word runs along; without captions
// they hold the preview point. Other kinds loop over the seconds after the preview point.
export function galleryTime(kind, at, elapsed, captions) {
  if (kind !== 'template') return at + (elapsed % EFFECT_LOOP);
  if (!captions.length) return at;
  const caption = captionAt(at, captions) ?? captions[1] ?? captions[0];
  return caption.start + (elapsed % Math.max(SHORTEST_CAPTION_LOOP, caption.end - caption.start));
}
