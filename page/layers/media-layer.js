// A pool picture or clip shown on top, as a box, a rounded box or a circle, with a soft shadow.
// The shadow is cast by the shape itself and kept per size; the picture is then drawn clipped to
// the shape, so the clip cannot cut the shadow away.
import { sourceSize } from '../core/media-cover.js';
import { drawCover, drawableOf } from '../render/cover.js';
import { poolItem } from '../scenes/pool-item.js';
import { edRR } from './rounded-rect.js';
import { castShadow, drawSprite, shadowPad, sprite } from './sprites.js';

const SHADOW = 'rgba(0,0,0,.5)';
const ASPECT_UNKNOWN = 16 / 9;

// Intrinsic size: a video element's width and height attributes are 0.
export function mediaAspect(L) {
  const el = poolItem(L.itemId)?.el;
  const { width, height } = el ? sourceSize(el) : { width: 0, height: 0 };
  return width > 0 && height > 0 ? width / height : ASPECT_UNKNOWN;
}

function shapeTracer(shape, w, h) {
  if (shape === 'circle') {
    return (ctx) => {
      ctx.beginPath();
      ctx.arc(0, 0, Math.min(w, h) / 2, 0, 2 * Math.PI);
    };
  }
  const radius = shape === 'rounded' ? 0.05 * w : 0;
  return (ctx) => edRR(ctx, -w / 2, -h / 2, w, h, radius);
}

export function drawMediaLayer(ctx, L, t, w, h, clips) {
  const item = poolItem(L.itemId);
  const src = item && drawableOf(item, clips);
  if (!src || !(sourceSize(src).width > 0)) return;
  const shape = L.shape || 'box';
  const trace = shapeTracer(shape, w, h);
  const blur = 0.04 * w;
  const key = ['media', shape, w.toFixed(1), h.toFixed(1)].join(' ');
  drawSprite(ctx, sprite(key, w, h, shadowPad(blur), (sctx) => castShadow(sctx, trace, SHADOW, blur)));
  trace(ctx);
  ctx.clip();
  drawCover(ctx, src, -w / 2, -h / 2, w, h, 1);
}
