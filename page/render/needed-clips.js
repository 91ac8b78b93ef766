// The video clips a frame at t needs: the scene's own and, within `lead` seconds before the next
// scene starts, the next scene's, each with the play position it should show. Clips shown on top
// as layers play from the layer's start, looping, and are made ready `lead` seconds before it.
import { ED, S } from '../core/state.js';
import { poolItem } from '../scenes/pool-item.js';
import { sceneAt } from '../scenes/scene-at.js';
import { sceneOffset } from '../scenes/scene-offset.js';

// The element's own length once known, else the length the pool item was made with.
export function clipLength(item) {
  const d = item.el.duration;
  return d > 0 && Number.isFinite(d) ? d : item.dur || 0;
}

// `positionOf(offset, start, t, length)` gives a clip's position. An item used twice keeps the
// position of the first use: the scenes, then the layers from the bottom up.
export function clipsNeededAt(t, lead, positionOf) {
  const needed = new Map();
  const add = (itemId, position) => {
    const item = poolItem(itemId);
    if (!item || item.kind !== 'video' || !item.el || needed.has(item)) return;
    needed.set(item, position(item, clipLength(item)));
  };
  const addScene = (scene) => scene && add(scene.itemId, (item, length) =>
    positionOf(sceneOffset(scene, item), scene.start, t, length));
  const si = sceneAt(t);
  if (si >= 0) addScene(S.scenes[si]);
  const next = S.scenes[si + 1];
  if (next && t > next.start - lead) addScene(next);
  for (const L of ED.layers) {
    if (L.type !== 'media' || L.hidden || !(t > L.start - lead && t < L.end)) continue;
    // Looping, it plays the last moments of the clip before the layer comes on and is at its
    // start when it does.
    add(L.itemId, (item, length) => positionOf(0, L.start, t, length));
  }
  return needed;
}
