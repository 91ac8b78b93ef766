// Video clips during the fast export. Seeking for every frame is very slow (each seek decodes
// again from the last key frame), so clips play at double speed and frames are taken as they
// pass; a seek happens only on a jump, when a clip has no frame or when playing cannot catch up.
import { ED, S } from '../core/state.js';
import { poolItem } from '../scenes/pool-item.js';
import { clipsNeededAt } from '../render/needed-clips.js';
import { LONGEST_TRANSITION } from '../transitions/table.js';
import { exportClipPosition, isJump } from './clip-positions.js';

const CLOSE_ENOUGH = 0.004;
const SEEK_WAIT_MS = 2500;
const FRAME_WAIT_MS = 30;
const CATCH_UP_MS = 400;
// Seconds: a clip further ahead than this is put back.
const TOO_FAR_AHEAD = 0.3;
const CATCH_UP_RATE = 2;
const HAVE_CURRENT_DATA = 2;

export function seekVideoTo(video, t) {
  if (Math.abs(video.currentTime - t) < CLOSE_ENOUGH && video.readyState >= HAVE_CURRENT_DATA) return Promise.resolve();
  return new Promise((resolve) => {
    const done = () => {
      clearTimeout(timer);
      video.removeEventListener('seeked', done);
      resolve();
    };
    const timer = setTimeout(done, SEEK_WAIT_MS);
    video.addEventListener('seeked', done);
    try {
      video.currentTime = t;
    } catch {
      done();
    }
  });
}

export function nextVideoFrame(video) {
  return new Promise((resolve) => {
    let handle = null;
    const timer = setTimeout(() => {
      if (handle !== null) video.cancelVideoFrameCallback(handle);
      resolve();
    }, FRAME_WAIT_MS);
    if (video.requestVideoFrameCallback) {
      handle = video.requestVideoFrameCallback(() => {
        clearTimeout(timer);
        resolve();
      });
    }
  });
}

async function seekPaused(video, exp) {
  video.pause();
  await seekVideoTo(video, exp);
}

async function bringClip(item, exp, tol) {
  const video = item.el;
  const jump = isJump(exp, item._expLast ?? null);
  item._expLast = exp;
  if (jump || video.readyState < HAVE_CURRENT_DATA || video.currentTime > exp + TOO_FAR_AHEAD) return seekPaused(video, exp);
  const behind = () => video.currentTime < exp - tol;
  if (behind()) {
    if (video.paused || video.ended) {
      video.playbackRate = CATCH_UP_RATE;
      video.play()?.catch?.(() => {});
    }
    const since = performance.now();
    while (behind() && !video.ended && performance.now() - since < CATCH_UP_MS) await nextVideoFrame(video);
    if (behind()) return seekPaused(video, exp);
  }
  // Ahead while playing: wait here until the export catches up.
  if (!video.paused && video.currentTime > exp + 2 * tol) video.pause();
}

// The next scene's clip moves from the start of any transition into it.
export async function prepareVideosAt(t, fps) {
  const needed = clipsNeededAt(t, LONGEST_TRANSITION, exportClipPosition);
  const tol = 0.5 / fps;
  for (const [item, exp] of needed) await bringClip(item, exp, tol);
  for (const item of S.pool) {
    if (item.kind !== 'video' || !item.el || needed.has(item) || item.el.paused) continue;
    item.el.pause();
    item._expLast = null;
  }
}

// The video clips that scenes and layers show, each once.
export function clipsInProject() {
  const ids = [...S.scenes.map((scene) => scene.itemId), ...ED.layers.filter((L) => L.type === 'media').map((L) => L.itemId)];
  return [...new Set(ids.map((id) => poolItem(id)).filter((item) => item?.kind === 'video' && item.el))];
}

export function resetVideosAfterExport() {
  for (const item of S.pool) {
    if (item.kind !== 'video') continue;
    try {
      item.el?.pause();
      if (item.el) item.el.playbackRate = 1;
    } catch {
      // A clip that went away needs no reset.
    }
    item._expLast = null;
  }
}
