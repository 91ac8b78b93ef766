// Video clips during the fast export. Seeking for every frame is very slow (each seek decodes
// again from the last key frame), so clips play at double speed and frames are taken as they
// pass; a seek happens only on a jump, when a clip has no frame or when playing cannot catch up.
import { S } from '../core/state.js';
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

// Pauses the clips of `clips` that play: with segments side by side, a clip left playing while
// the other segments draw would run ahead of its own segment's time.
export async function pauseClips(clips) {
  for (const item of clips.playing()) (await clips.element(item)).pause();
}

// The pool's own clip elements, with the position last asked of each kept on the item.
export const POOL_CLIPS = {
  element: (item) => item.el,
  playing: () => S.pool.filter((item) => item.kind === 'video' && item.el),
  lastAsked: (item) => item._expLast ?? null,
  ask: (item, exp) => { item._expLast = exp; },
};

// A video element of its own for the same clip, for a part of the export that runs beside
// another: one element seeked back and forth between two times would decode again at each seek.
function copyClip(el) {
  const copy = document.createElement('video');
  copy.muted = true;
  copy.playsInline = true;
  copy.preload = 'auto';
  if (el.crossOrigin !== null) copy.crossOrigin = el.crossOrigin;
  return new Promise((resolve) => {
    const ready = () => {
      clearTimeout(timer);
      resolve(copy);
    };
    const timer = setTimeout(ready, SEEK_WAIT_MS);
    copy.addEventListener('loadeddata', ready, { once: true });
    copy.addEventListener('error', ready, { once: true });
    copy.src = el.currentSrc || el.src;
  });
}

// Clip elements of one export segment: copies made on first use. `elements` maps pool items to
// their copies, as drawing takes them (drawableOf).
export function clipCopies() {
  const elements = new Map();
  const asked = new Map();
  return {
    elements,
    element: async (item) => {
      if (!elements.has(item)) elements.set(item, await copyClip(item.el));
      return elements.get(item);
    },
    playing: () => [...elements.keys()],
    lastAsked: (item) => asked.get(item) ?? null,
    ask: (item, exp) => asked.set(item, exp),
    release: () => {
      for (const el of elements.values()) {
        el.pause();
        el.removeAttribute('src');
        el.load();
      }
      elements.clear();
    },
  };
}

// aheadLimit: seconds a clip may be ahead before it is put back by a seek.
async function bringClip(clips, item, exp, tol, aheadLimit) {
  const video = await clips.element(item);
  const jump = isJump(exp, clips.lastAsked(item));
  clips.ask(item, exp);
  if (jump || video.readyState < HAVE_CURRENT_DATA || video.currentTime > exp + aheadLimit) return seekPaused(video, exp);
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

// The next scene's clip moves from the start of any transition into it. `clips`: whose elements
// (the pool's own, or an export segment's copies). `paced`: the clips are paused between frames
// (segments side by side), so a clip ahead of its frame got there by a glitch and is put back.
export async function prepareVideosAt(t, fps, clips = POOL_CLIPS, { paced = false } = {}) {
  const needed = clipsNeededAt(t, LONGEST_TRANSITION, exportClipPosition);
  const tol = 0.5 / fps;
  const aheadLimit = paced ? 2 * tol : TOO_FAR_AHEAD;
  for (const [item, exp] of needed) await bringClip(clips, item, exp, tol, aheadLimit);
  for (const item of clips.playing()) {
    const el = await clips.element(item);
    if (needed.has(item) || el.paused) continue;
    el.pause();
    clips.ask(item, null);
  }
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
