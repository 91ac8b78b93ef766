// Keeps every pool video at the play position its scene wants at t, playing or paused.
import { PREROLL } from '../core/constants.js';
import { S } from '../core/state.js';
import { poolItem } from '../scenes/pool-item.js';
import { sceneAt } from '../scenes/scene-at.js';
import { sceneOffset } from '../scenes/scene-offset.js';
import { clipDrift, clipPosition } from './geometry.js';

const PLAY_DRIFT = 1.0;
const STILL_DRIFT = 0.12;

// Videos needed at t, each with the position it should be at.
function neededVideos(t) {
  const needed = new Map();
  const si = sceneAt(t);
  const add = (sc) => {
    const item = sc && poolItem(sc.itemId);
    if (!item || item.kind !== 'video' || !item.el || needed.has(item)) return;
    const d = item.el.duration > 0 && Number.isFinite(item.el.duration) ? item.el.duration : item.dur;
    needed.set(item, clipPosition(sceneOffset(sc, item), sc.start, t, d));
  };
  if (si >= 0) add(S.scenes[si]);
  const next = S.scenes[si + 1];
  if (next && t > next.start - PREROLL) add(next);
  return needed;
}

export function syncMedia(t, playing) {
  const needed = neededVideos(t);
  for (const item of S.pool) {
    const el = item.el;
    if (item.kind !== 'video' || !el) continue;
    if (!needed.has(item)) {
      if (!el.paused) el.pause();
      continue;
    }
    const exp = needed.get(item);
    const D = Number.isFinite(el.duration) ? el.duration : 0;
    const drift = clipDrift(el.currentTime, exp, D);
    if (playing && el.paused) el.play()?.catch?.(() => {});
    if (!playing && !el.paused) el.pause();
    if (drift > (playing ? PLAY_DRIFT : STILL_DRIFT) && !el.seeking) el.currentTime = exp;
  }
}
