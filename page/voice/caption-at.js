// The caption on screen at a time: the last one started by then, while it is still showing.
import { S } from '../core/state.js';

export function captionAt(t, captions = S.captions) {
  let lo = 0;
  let hi = captions.length - 1;
  let found = -1;
  while (lo <= hi) {
    const mid = (lo + hi) >> 1;
    if (captions[mid].start <= t) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  const caption = captions[found];
  return caption && t < caption.showEnd ? caption : null;
}
