// Pool videos keep running on their own; whatever stops the picture stops them too.
import { S } from '../core/state.js';
import { forgetClip } from '../render/stuck-clips.js';

export function pausePoolVideos() {
  for (const item of S.pool) {
    if (item.kind !== 'video' || !item.el) continue;
    if (!item.el.paused) item.el.pause();
    // A stopped recording leaves no clip marked as stuck for the next frames.
    forgetClip(item);
  }
}
