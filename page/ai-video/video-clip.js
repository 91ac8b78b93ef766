// A finished AI video clip becomes footage: downloaded into a clean element, added to the pool and
// fixed to the scene it was made for.
import { discardEl } from '../core/media-elements.js';
import { loadCleanClip } from '../core/media-ladder.js';
import { S } from '../core/state.js';
import { hideKeys } from '../ai/keys.js';
import { finishItem } from '../footage/pool.js';
import { renderPoolGrid } from '../footage/pool-view.js';
import { redrawPreviewSoon } from '../playback/preview.js';
import { updateShotRow } from '../shots/shot-list.js';

const ROUTE = 'Agnes AI video';
const UNKNOWN_DURATION_S = 5;

// Whether the clip is now in the pool. A stopped run adds nothing.
export async function addVideoClip(job, signal) {
  const loaded = await loadCleanClip(job.url, null, undefined, signal);
  if (signal?.aborted || loaded?.kind !== 'video') {
    if (loaded) discardEl(loaded.el);
    return false;
  }
  const { scene } = job;
  const { duration } = loaded.el;
  const item = finishItem({
    kind: 'video',
    el: loaded.el,
    source: 'agnes',
    route: ROUTE,
    label: ROUTE,
    term: scene.term,
    dur: Number.isFinite(duration) && duration > 0 ? duration : UNKNOWN_DURATION_S,
    prompt: job.prompt,
    fileUrl: hideKeys(job.url),
    sceneI: scene.i,
  });
  scene.itemId = item.id;
  scene.locked = true;
  updateShotRow(scene.i);
  renderPoolGrid();
  if (!S.playing && !S.rendering) redrawPreviewSoon();
  return true;
}
