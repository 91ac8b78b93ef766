// Paints one caption at time t on a W × H frame, above everything else in the frame.
import { setCaptionFont } from './layout.js';
import { GLOW_BLUR, barRect, boxRect } from './placement.js';
import { placeWords, planCaption } from './plan.js';

const NO_SHADOW = 'rgba(0,0,0,0)';

function setShadow(ctx, shadow, px) {
  ctx.shadowColor = shadow.c;
  ctx.shadowBlur = shadow.b * px;
  ctx.shadowOffsetX = shadow.x * px;
  ctx.shadowOffsetY = shadow.y * px;
}

function clearShadow(ctx) {
  ctx.shadowColor = NO_SHADOW;
  ctx.shadowBlur = 0;
  ctx.shadowOffsetX = 0;
  ctx.shadowOffsetY = 0;
}

function paintBox(ctx, tpl, plan) {
  const r = boxRect(tpl.box, plan.px, plan.cx, plan.layout.widest, plan.top, plan.blockH);
  ctx.globalAlpha = plan.alpha;
  ctx.fillStyle = tpl.box.c;
  ctx.beginPath();
  if (ctx.roundRect) ctx.roundRect(r.x, r.y, r.w, r.h, r.r);
  else ctx.rect(r.x, r.y, r.w, r.h);
  ctx.fill();
}

function paintWord(ctx, tpl, px, word) {
  const { x, tx, y, text } = word;
  if (word.active && tpl.bar) {
    const r = barRect(tpl.bar, px, x, y, word.width);
    ctx.fillStyle = tpl.bar.c;
    ctx.fillRect(r.x, r.y, r.w, r.h);
  }
  if (tpl.glow) {
    ctx.strokeStyle = tpl.stroke;
    ctx.lineWidth = Math.max(1, 2 * tpl.strokeW * px);
    ctx.shadowColor = tpl.glow;
    ctx.shadowBlur = GLOW_BLUR * px;
    ctx.strokeText(text, tx, y);
    ctx.strokeText(text, tx, y);
    clearShadow(ctx);
  } else if (tpl.stroke && tpl.strokeW > 0) {
    if (tpl.shadow) setShadow(ctx, tpl.shadow, px);
    ctx.strokeStyle = tpl.stroke;
    ctx.lineWidth = 2 * tpl.strokeW * px;
    ctx.strokeText(text, tx, y);
    clearShadow(ctx);
  } else if (tpl.shadow) {
    setShadow(ctx, tpl.shadow, px);
  }
  ctx.fillStyle = word.active ? tpl.active : tpl.fill;
  ctx.fillText(text, tx, y);
  clearShadow(ctx);
}

// `band` is the horizontal room given to the caption, { x0, x1 } in pixels; `tpl` the template
// with the user's overrides. Returns the caption's box in frame pixels (for mouse editing), or
// null when nothing was drawn.
export function drawCaption(ctx, caption, t, W, H, band, tpl) {
  if (!caption?.words?.length) return null;
  const plan = planCaption(ctx, caption, t, W, H, band, tpl);
  ctx.save();
  setCaptionFont(ctx, tpl, plan.px, plan.layout.writing);
  ctx.textBaseline = 'middle';
  ctx.textAlign = plan.layout.writing.dir === 'rtl' ? 'right' : 'left';
  ctx.lineJoin = 'round';
  ctx.miterLimit = 2;
  if (tpl.box) paintBox(ctx, tpl, plan);
  for (const word of placeWords(plan, caption, t)) {
    ctx.globalAlpha = word.la;
    if (plan.scale === 1) {
      paintWord(ctx, tpl, plan.px, word);
    } else {
      const mx = word.x + word.width / 2;
      ctx.save();
      ctx.translate(mx, word.y);
      ctx.scale(plan.scale, plan.scale);
      ctx.translate(-mx, -word.y);
      paintWord(ctx, tpl, plan.px, word);
      ctx.restore();
    }
  }
  ctx.restore();
  return {
    x: plan.cx - plan.layout.widest / 2, y: plan.top, w: plan.layout.widest, h: plan.blockH,
    cap: caption, W, H, px: plan.px,
  };
}
