// Keeps every pool video at the play position its scene wants at t, playing or paused. During a
// real-time recording it also watches for clips that stop advancing (`rescueStuck`), nudges them
// to play and marks them `_stuck`, so the frame pushes in instead of showing a frozen picture.
// `now` is the clock in ms, given by tests that drive the watch themselves.
import { PREROLL } from '../core/constants.js';
import { S } from '../core/state.js';
import { clipDrift, clipPosition } from './geometry.js';
import { clipsNeededAt } from './needed-clips.js';
import { forgetClip, watchClip } from './stuck-clips.js';

const PLAY_DRIFT = 1.0;
const STILL_DRIFT = 0.12;

export function syncMedia(t, playing, { rescueStuck = false, now = performance.now() } = {}) {
  const needed = clipsNeededAt(t, PREROLL, clipPosition);
  for (const item of S.pool) {
    const el = item.el;
    if (item.kind !== 'video' || !el) continue;
    if (!needed.has(item)) {
      if (!el.paused) el.pause();
      forgetClip(item);
      continue;
    }
    if (rescueStuck) item._stuck = watchClip(item, el.currentTime, now);
    else forgetClip(item);
    const exp = needed.get(item);
    const D = Number.isFinite(el.duration) ? el.duration : 0;
    const drift = clipDrift(el.currentTime, exp, D);
    if (playing && (el.paused || item._stuck)) el.play()?.catch?.(() => {});
    if (!playing && !el.paused) el.pause();
    if (drift > (playing ? PLAY_DRIFT : STILL_DRIFT) && !el.seeking) el.currentTime = exp;
  }
}
