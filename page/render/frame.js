// One finished frame at time t on any canvas, in a fixed layering order. Everything the frame
// depends on beyond the project and t comes in `settings` (see frame-settings.js); an export that
// decodes its clips adds `settings.clips`, Map pool item → the picture each clip shows at t.
import { S } from '../core/state.js';
import { DEMO, DEMO_TIME } from '../captions/demo.js';
import { drawCaption } from '../captions/draw.js';
import { captionAt } from '../voice/caption-at.js';
import { sceneAt } from '../scenes/scene-at.js';
import { fxAtmos } from './atmosphere.js';
import { drawableOf, drawCover } from './cover.js';
import { drawFootage } from './footage.js';
import { noteFrameError } from './frame-errors.js';
import { filmWeave } from './geometry.js';
import { drawLayers } from './layers.js';
import { gradeFilter } from '../looks/filters.js';
import { applyRetro, fxNoise } from './looks.js';
import { presenterCanvas, presenterRect } from './presenter.js';
import { getVignette } from './vignette.js';

// Returns what the frame drew that others need: the caption's box (null without a caption).
export function drawFrame(ctx, t, settings) {
  const { width: W, height: H } = ctx.canvas;
  ctx.save();
  ctx.globalAlpha = 1;
  ctx.globalCompositeOperation = 'source-over';
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, W, H);
  const local = { filter: gradeFilter(settings.looks), weave: filmWeave(settings.looks.retro, W, H) };
  drawBase(ctx, t, W, H, settings, local);
  if (settings.darken > 0) {
    ctx.fillStyle = `rgba(0,0,0,${settings.darken})`;
    ctx.fillRect(0, 0, W, H);
  }
  fxAtmos(ctx, W, H, t, settings.atmosphere);
  if (settings.vignette) ctx.drawImage(getVignette(W, H), 0, 0, W, H);
  const rect = drawPresenter(ctx, W, H, settings.presenter);
  applyRetro(ctx, W, H, t, settings.looks);
  fxNoise(ctx, W, H, settings.looks);
  const band = captionBand(rect, W, settings.presenter);
  const shown = shownCaption(t, settings.caption);
  if (S.ed?.layers?.length) {
    try {
      drawLayers(ctx, t, W, H, settings);
    } catch (err) {
      noteFrameError(err);
    }
  }
  const captionBox = shown.caption && !settings.caption.hidden
    ? drawCaption(ctx, shown.caption, shown.t, W, H, band, settings.caption.template)
    : null;
  ctx.restore();
  return { captionBox };
}

// The gallery's sample picture stands in for footage not made yet, whether scenes are cut or not.
function drawBase(ctx, t, W, H, settings, local) {
  if (S.galleryBase && !S.pool.length) return drawGalleryBase(ctx, W, H, local);
  if (sceneAt(t) >= 0) return drawFootage(ctx, t, W, H, settings, local);
  if (S.scenes.length) return;
  const first = S.pool[0] && drawableOf(S.pool[0], settings.clips);
  if (first) drawCover(ctx, first, 0, 0, W, H, 1);
}

function drawGalleryBase(ctx, W, H, local) {
  if (local.filter !== 'none') ctx.filter = local.filter;
  drawCover(ctx, S.galleryBase, 0, 0, W, H, 1.02);
  ctx.filter = 'none';
}

function drawPresenter(ctx, W, H, presenter) {
  const rect = presenterRect(W, H, presenter);
  if (!rect) return null;
  const canvas = presenterCanvas(rect, presenter);
  if (canvas) ctx.drawImage(canvas, rect.x - (canvas._pad ?? 0), rect.y - (canvas._pad ?? 0));
  return rect;
}

function captionBand(rect, W, presenter) {
  if (!rect || !presenter.push) return { x0: 0.07 * W, x1: 0.93 * W };
  if (presenter.side === 'left') return { x0: Math.min(0.6 * W, rect.x + rect.w + 0.025 * W), x1: 0.95 * W };
  return { x0: 0.05 * W, x1: Math.max(0.4 * W, rect.x - 0.025 * W) };
}

// The sample caption stands in while there are no captions, but never in a made video.
function shownCaption(t, caption) {
  if (S.captions.length) return { caption: captionAt(t), t };
  return caption.sample ? { caption: DEMO, t: DEMO_TIME } : { caption: null, t };
}
