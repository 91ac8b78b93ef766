// A new AI picture for one scene, asked for from its shot-list row or the Studio. A failure is
// answered and shown, never thrown: the buttons that ask end quietly after the status line.
import { S } from '../core/state.js';
import { removePoolItem } from '../footage/pool.js';
import { updatePoolStatus } from '../footage/pool-view.js';
import { makeAIImage } from '../pictures/make-ai-image.js';
import { sceneVisuals } from '../pictures/scene-visuals.js';
import { seekPreview } from '../playback/seek.js';
import { poolItem } from '../scenes/pool-item.js';
import { JUMP_IN, shotMsg, updateShotRow } from './shot-list.js';
import { shotDescription } from './shot-description.js';

const PAINTING = 'painting a new AI picture for this scene… (10–60 seconds)';
const READY = 'new AI picture ready.';

// The replaced picture goes when no scene shows it any more; stock clips and videos stay in the pool.
function dropIfUnused(item) {
  if (item?.source !== 'ai' || S.scenes.some((scene) => scene.itemId === item.id)) return;
  removePoolItem(item.id);
}

// → { made: true } or { made: false, message }. `term`: the typed description, if any.
// `deps` replaces the painter and the planner (tests drive them).
export async function aiShot(i, term, { paint = makeAIImage, plan = sceneVisuals } = {}) {
  const scene = S.scenes[i];
  try {
    const description = await shotDescription(scene, term, plan);
    shotMsg(i, PAINTING);
    const item = await paint(scene.term, null, description);
    const previous = poolItem(scene.itemId);
    item.sceneI = scene.i;
    scene.itemId = item.id;
    scene.locked = true;
    dropIfUnused(previous);
    updateShotRow(i);
    updatePoolStatus();
    seekPreview(scene.start + JUMP_IN);
    shotMsg(i, READY, 'ok');
    return { made: true };
  } catch (error) {
    shotMsg(i, `the AI picture could not be made: ${error.message}`, 'bad');
    return { made: false, message: error.message };
  }
}

export function refetchShot(i, term) {
  if (!S.scenes[i] || !term) return undefined;
  return aiShot(i, term);
}

export function swapShot(i) {
  return aiShot(i);
}
