// One scene's footage: still pictures with push-in and pan, video frames, whiteboard reveals.
import { checked } from '../core/dom.js';
import { S } from '../core/state.js';
import { poolItem } from '../scenes/pool-item.js';
import { drawableOf, drawCover } from './cover.js';
import { noteFrameError } from './frame-errors.js';
import { sceneMotion, sceneProgress } from './geometry.js';
import { drawParallax, wantsMotion } from './atmosphere.js';
import { colourFilter, combineFilter, GRADES } from './looks.js';
import { drawWhiteboard } from './whiteboard.js';

const STUCK_MS = 700;

export function drawScene(ctx, sc, t, alpha, W, H) {
  const item = poolItem(sc.itemId);
  if (!item) return;
  const p = sceneProgress(sc, t);
  const isImage = item.kind === 'image';
  const { zoom, fx, fy } = sceneMotion(p, sc.i, isImage, checked('kenburns'));
  const el = drawableOf(item);
  if (!el) return;
  const rescue = item.kind === 'video' ? stuckZoom(item, p) : 0;
  ctx.globalAlpha = alpha;
  const filter = sceneFilter(sc);
  if (filter && filter !== 'none') ctx.filter = filter;
  try {
    if (item.style === 'whiteboard' && isImage) drawWhiteboard(ctx, el, sc, t, p, W, H);
    else if (!drawDeep(ctx, item, sc, p, W, H)) {
      const w = S.weave;
      drawCover(ctx, el, w?.x ?? 0, w?.y ?? 0, W, H, (w ? zoom * 1.012 : zoom) + rescue, fx, fy);
    }
  } finally {
    ctx.filter = 'none';
    ctx.globalAlpha = 1;
  }
}

function sceneFilter(sc) {
  const base = sc.grade && GRADES[sc.grade] ? combineFilter(GRADES[sc.grade], colourFilter()) : S.frameFilter;
  return S.fxExtra ? combineFilter(base, S.fxExtra) : base;
}

function drawDeep(ctx, item, sc, p, W, H) {
  if (!(wantsMotion(item) && item.depth)) return false;
  try {
    return Boolean(drawParallax(ctx, item, sc, p, W, H, S.weave));
  } catch (err) {
    noteFrameError(err);
    return false;
  }
}

// During a real-time recording a clip that stops advancing gets a slow push-in, not a frozen frame.
function stuckZoom(item, p) {
  if (!S.rendering || S.exporting) return 0;
  const now = performance.now();
  const ct = item.el.currentTime;
  if (ct !== item._lastCT) {
    item._lastCT = ct;
    item._movedAt = now;
    return 0;
  }
  if (now - item._movedAt <= STUCK_MS) return 0;
  item.el.play()?.catch?.(() => {});
  return 0.06 * p;
}

export function safeScene(ctx, sc, t, alpha, W, H) {
  try {
    drawScene(ctx, sc, t, alpha, W, H);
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
