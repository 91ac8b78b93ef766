// The caption on screen at a time: the last one started by then, while it is still showing.
import { lastStartedBy } from '../core/last-started.js';
import { S } from '../core/state.js';

export function captionAt(t, captions = S.captions) {
  const caption = captions[lastStartedBy(captions, t)];
  return caption && t < caption.showEnd ? caption : null;
}
