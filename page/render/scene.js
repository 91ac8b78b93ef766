// One scene's footage: still pictures with push-in and pan, video frames, whiteboard reveals.
// `local` holds the frame's own values: the grade filter and the film weave.
import { poolItem } from '../scenes/pool-item.js';
import { drawableOf, drawCover } from './cover.js';
import { noteFrameError } from './frame-errors.js';
import { sceneMotion, sceneProgress } from './geometry.js';
import { drawParallax, wantsMotion } from './atmosphere.js';
import { sceneGradeFilter } from '../looks/filters.js';
import { gradedStill } from './graded-still.js';
import { drawWhiteboard } from './whiteboard.js';
import { revealsAsWhiteboard } from './whiteboard-geometry.js';

// The push-in, over the whole scene, of a clip that stopped advancing during a recording.
const STUCK_PUSH = 0.06;

export function drawScene(ctx, sc, t, alpha, W, H, settings, local) {
  const item = poolItem(sc.itemId);
  if (!item) return;
  const p = sceneProgress(sc, t);
  const isImage = item.kind === 'image';
  const { zoom, fx, fy } = sceneMotion(p, sc.i, isImage, settings.footage.kenburns);
  const el = drawableOf(item, settings.clips);
  if (!el) return;
  const rescue = item.kind === 'video' && item._stuck ? STUCK_PUSH * p : 0;
  ctx.globalAlpha = alpha;
  const filter = sceneGradeFilter(sc.grade, settings.looks, local.filter);
  const filtered = filter && filter !== 'none';
  if (filtered) ctx.filter = filter;
  try {
    if (revealsAsWhiteboard(item)) drawWhiteboard(ctx, el, sc, t, p, W, H);
    else if (!drawDeep(ctx, item, sc, p, W, H, local.weave, settings.parallax)) {
      const w = local.weave;
      // A still is graded once, not in every frame.
      const still = filtered && isImage && el === item.el;
      if (still) ctx.filter = 'none';
      const source = still ? gradedStill(el, filter, W, H) : el;
      drawCover(ctx, source, w?.x ?? 0, w?.y ?? 0, W, H, (w ? zoom * 1.012 : zoom) + rescue, fx, fy);
    }
  } finally {
    ctx.filter = 'none';
    ctx.globalAlpha = 1;
  }
}

function drawDeep(ctx, item, sc, p, W, H, weave, parallax) {
  if (!(wantsMotion(item, parallax) && item.depth)) return false;
  try {
    return Boolean(drawParallax(ctx, item, sc, p, W, H, weave, parallax));
  } catch (err) {
    noteFrameError(err);
    return false;
  }
}

export function safeScene(ctx, sc, t, alpha, W, H, settings, local) {
  try {
    drawScene(ctx, sc, t, alpha, W, H, settings, local);
  } catch (err) {
    noteFrameError(err);
    ctx.filter = 'none';
    ctx.globalAlpha = 1;
    drawPoster(ctx, sc, alpha, W, H);
  }
}

function drawPoster(ctx, sc, alpha, W, H) {
  const poster = poolItem(sc.itemId)?.poster;
  if (!poster) return;
  try {
    ctx.globalAlpha = alpha;
    drawCover(ctx, poster, 0, 0, W, H, 1.04);
  } catch {
    // The poster is only a stand-in; without it the frame stays as it is.
  } finally {
    ctx.globalAlpha = 1;
  }
}
