// Step 13 of the frame: the Studio's layers over footage, looks and presenter, under the caption.
// The list order is the stacking order; a layer that fails is skipped for this frame and counted.
import { clamp } from '../core/numbers.js';
import { ED } from '../core/state.js';
import { animState } from '../layers/animation.js';
import { layerBox } from '../layers/box.js';
import { drawMediaLayer } from '../layers/media-layer.js';
import { drawPresenterLayer } from '../layers/presenter-layer.js';
import { textCanvas } from '../layers/text-canvas.js';
import { drawWaveLayer } from '../layers/wave-draw.js';
import { noteFrameError } from './frame-errors.js';
import { drawSticker } from './stickers.js';

function drawText(ctx, L, t, { w, h }, reveal) {
  const canvas = textCanvas(L, w);
  if (reveal < 1) {
    ctx.beginPath();
    ctx.rect(-w / 2, -h / 2, w * reveal, h);
    ctx.clip();
  }
  ctx.drawImage(canvas, -w / 2, -h / 2, w, h);
}

// Each draws around the layer's centre, in its box (−w/2, −h/2)…(w/2, h/2).
const DRAWERS = {
  text: drawText,
  sticker: (ctx, L, t, { w, h }) => drawSticker(ctx, L, t - L.start, w, h),
  wave: (ctx, L, t, { w, h }) => drawWaveLayer(ctx, L, t, w, h),
  presenter: (ctx, L, t, { w, h }) => drawPresenterLayer(ctx, L, t, w, h),
  media: (ctx, L, t, { w, h }, reveal, clips) => drawMediaLayer(ctx, L, t, w, h, clips),
};

// `clips`: the frame's decoded clip frames (see drawableOf), if any.
export function drawLayer(ctx, L, t, W, H, clips) {
  const box = layerBox(L, W, H);
  const an = animState(L, t);
  ctx.save();
  try {
    ctx.globalAlpha = clamp((typeof L.op === 'number' ? L.op : 1) * an.al, 0, 1);
    ctx.translate(box.cx + an.dx * W, box.cy + an.dy * H);
    ctx.rotate((((L.rot || 0) + an.rot) * Math.PI) / 180);
    if (L.flip) ctx.scale(-1, 1);
    ctx.scale(an.s, an.s);
    DRAWERS[L.type]?.(ctx, L, t, box, an.reveal, clips);
  } finally {
    ctx.restore();
  }
}

export function drawLayers(ctx, t, W, H, settings) {
  for (const L of ED.layers) {
    if (L.hidden || !(t >= L.start && t < L.end)) continue;
    try {
      drawLayer(ctx, L, t, W, H, settings?.clips);
    } catch (err) {
      noteFrameError(err);
    }
  }
}
