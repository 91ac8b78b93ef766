// "Make AI pictures move": ticking it queues the depth maps still missing; either way the pool's
// badges follow. The preview redraws on its own, as for every frame control.
import { on } from '../core/dom.js';
import { S } from '../core/state.js';
import { renderPoolGrid } from '../footage/pool-view.js';
import { frameSettings } from '../render/frame-settings.js';
import { queueDepth } from './depth-queue.js';
import { wantsMotion } from './wants-motion.js';

export function wireMotion() {
  on('aiMotion', 'change', () => {
    const { parallax } = frameSettings();
    for (const item of S.pool) if (wantsMotion(item, parallax)) queueDepth(item);
    renderPoolGrid();
  });
}
