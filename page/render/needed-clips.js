// The video clips a frame at t needs: the scene's own and, within `lead` seconds before the next
// scene starts, the next scene's, each with the play position it should show.
import { S } from '../core/state.js';
import { poolItem } from '../scenes/pool-item.js';
import { sceneAt } from '../scenes/scene-at.js';
import { sceneOffset } from '../scenes/scene-offset.js';

// The element's own length once known, else the length the pool item was made with.
export function clipLength(item) {
  const d = item.el.duration;
  return d > 0 && Number.isFinite(d) ? d : item.dur || 0;
}

// `positionOf(offset, sceneStart, t, length)` gives a clip's position. An item used by both
// scenes keeps the first.
export function clipsNeededAt(t, lead, positionOf) {
  const needed = new Map();
  const si = sceneAt(t);
  const add = (scene) => {
    const item = scene && poolItem(scene.itemId);
    if (!item || item.kind !== 'video' || !item.el || needed.has(item)) return;
    needed.set(item, positionOf(sceneOffset(scene, item), scene.start, t, clipLength(item)));
  };
  if (si >= 0) add(S.scenes[si]);
  const next = S.scenes[si + 1];
  if (next && t > next.start - lead) add(next);
  return needed;
}
