// One finished frame at time t on any canvas, in a fixed layering order.
import { checked, num, val } from '../core/dom.js';
import { S } from '../core/state.js';
import { DEMO, DEMO_TIME } from '../captions/demo.js';
import { drawCaption } from '../captions/draw.js';
import { captionAt } from '../voice/caption-at.js';
import { sceneAt } from '../scenes/scene-at.js';
import { fxAtmos } from './atmosphere.js';
import { drawableOf, drawCover } from './cover.js';
import { drawFootage } from './footage.js';
import { noteFrameError } from './frame-errors.js';
import { frameSizeFor } from './geometry.js';
import { drawLayers } from './layers.js';
import { applyRetro, fxNoise, gradeFilter } from './looks.js';
import { presenterCanvas, presenterRect } from './presenter.js';
import { getVignette } from './vignette.js';

export function frameSize() {
  return frameSizeFor(val('aspect', '16:9'), val('outRes', '1080'));
}

export function drawFrame(ctx, t) {
  const { width: W, height: H } = ctx.canvas;
  ctx.save();
  ctx.globalAlpha = 1;
  ctx.globalCompositeOperation = 'source-over';
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, W, H);
  S.frameFilter = gradeFilter();
  S.weave = val('retro', 'none') === 'film'
    ? { x: (Math.random() * 2 - 1) * 0.002 * W, y: (Math.random() * 2 - 1) * 0.003 * H }
    : null;
  drawBase(ctx, t, W, H);
  const d = Math.min(95, Math.max(0, num('dimPct', 25))) / 100;
  if (d > 0) {
    ctx.fillStyle = `rgba(0,0,0,${d})`;
    ctx.fillRect(0, 0, W, H);
  }
  fxAtmos(ctx, W, H, t);
  if (checked('vignette')) ctx.drawImage(getVignette(W, H), 0, 0, W, H);
  const rect = drawPresenter(ctx, W, H);
  applyRetro(ctx, W, H, t);
  fxNoise(ctx, W, H);
  const band = captionBand(rect, W);
  if (ctx.canvas.id === 'preview') S.capBox = null;
  const shown = shownCaption(t);
  if (S.ed?.layers?.length) {
    try {
      drawLayers(ctx, t, W, H);
    } catch (err) {
      noteFrameError(err);
    }
  }
  if (shown.caption && !S.ed?.capOff) drawCaption(ctx, shown.caption, shown.t, W, H, band);
  ctx.restore();
}

function drawBase(ctx, t, W, H) {
  if (sceneAt(t) >= 0) return drawFootage(ctx, t, W, H);
  if (S.scenes.length) return;
  const first = S.pool[0] && drawableOf(S.pool[0]);
  if (first) return drawCover(ctx, first, 0, 0, W, H, 1);
  if (!S.galleryBase) return;
  if (S.frameFilter !== 'none') ctx.filter = S.frameFilter;
  drawCover(ctx, S.galleryBase, 0, 0, W, H, 1.02);
  ctx.filter = 'none';
}

function drawPresenter(ctx, W, H) {
  const rect = presenterRect(W, H);
  if (!rect) return null;
  const canvas = presenterCanvas(rect);
  if (canvas) ctx.drawImage(canvas, rect.x - (canvas.pad ?? 0), rect.y - (canvas.pad ?? 0));
  return rect;
}

function captionBand(rect, W) {
  if (!rect || !checked('presPush')) return { x0: 0.07 * W, x1: 0.93 * W };
  if (val('presSide', 'right') === 'left') return { x0: Math.min(0.6 * W, rect.x + rect.w + 0.025 * W), x1: 0.95 * W };
  return { x0: 0.05 * W, x1: Math.max(0.4 * W, rect.x - 0.025 * W) };
}

function shownCaption(t) {
  if (S.captions.length) return { caption: captionAt(t), t };
  return S.rendering ? { caption: null, t } : { caption: DEMO, t: DEMO_TIME };
}
