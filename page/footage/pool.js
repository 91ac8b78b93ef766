// The footage pool: every picture and clip the project can show. Items enter only through
// finishItem, which gives them their id, and leave only through removePoolItem and clearPool.
import { discardEl } from '../core/media-elements.js';
import { makePoster } from '../core/media-poster.js';
import { S } from '../core/state.js';
import { redrawPreview, redrawPreviewSoon } from '../playback/preview.js';
import { pxRelease, queueDepth, wantsMotion } from '../render/atmosphere.js';
import { frameSettings } from '../render/frame-settings.js';
import { assignScenes } from '../scenes/scenes-from-page.js';
import { renderShotList } from '../shots/shot-list.js';
import { updatePoolStatus } from './pool-view.js';

const THUMB_QUALITY = 0.7;

function posterThumb(poster) {
  try {
    return poster.toDataURL('image/jpeg', THUMB_QUALITY);
  } catch {
    return '';
  }
}

// Takes an item built by a footage source, gives it its id and poster, and answers it.
export function finishItem(item) {
  item.id = S.nextId;
  S.nextId += 1;
  if (item.kind === 'video') {
    // A paused preview shows a clip's new position only once the seek has landed.
    item.el.addEventListener('seeked', () => {
      if (!S.playing && !S.rendering) redrawPreviewSoon();
    });
  }
  item.poster = makePoster(item.el);
  if (!item.thumb) item.thumb = posterThumb(item.poster);
  S.pool.push(item);
  if (item.source === 'ai' && wantsMotion(item, frameSettings().parallax)) queueDepth(item);
  return item;
}

function freeItem(item) {
  pxRelease(item);
  discardEl(item.el);
}

function footageChanged() {
  renderShotList();
  updatePoolStatus();
  redrawPreview();
}

// While a video renders, the export may be seeking or drawing any element of the pool.
export function removePoolItem(id) {
  if (S.rendering) return;
  const at = S.pool.findIndex((item) => item.id === id);
  if (at < 0) return;
  const [item] = S.pool.splice(at, 1);
  freeItem(item);
  for (const scene of S.scenes) {
    if (scene.itemId !== id) continue;
    scene.itemId = null;
    scene.locked = false;
  }
  assignScenes();
  footageChanged();
}

export function clearPool() {
  if (S.rendering) return;
  for (const item of S.pool) freeItem(item);
  S.pool = [];
  S.usedPexelsIds.clear();
  S.searchCache.clear();
  for (const scene of S.scenes) {
    scene.itemId = null;
    scene.locked = false;
    scene.visual = null;
    scene.vary = 0;
  }
  footageChanged();
}
