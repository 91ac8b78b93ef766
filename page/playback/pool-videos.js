// Pool videos keep running on their own; whatever stops the picture stops them too.
import { S } from '../core/state.js';

export function pausePoolVideos() {
  for (const item of S.pool) {
    if (item.kind === 'video' && item.el && !item.el.paused) item.el.pause();
  }
}
