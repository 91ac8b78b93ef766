// A whiteboard picture drawn as if sketched by a marker during its scene's first moments.
import { drawCover } from './cover.js';
import { penTip, revealBands, revealEase } from './whiteboard-geometry.js';

export function drawWhiteboard(ctx, el, sc, t, p, W, H) {
  const ez = revealEase(t - sc.start);
  const zoom = 1.02 + 0.04 * p;
  ctx.fillStyle = '#ffffff';
  ctx.fillRect(0, 0, W, H);
  if (ez === 1) {
    drawCover(ctx, el, 0, 0, W, H, zoom);
    return;
  }
  ctx.save();
  ctx.beginPath();
  for (const r of revealBands(ez, W, H)) ctx.rect(r.x, r.y, r.w, r.h);
  ctx.clip();
  drawCover(ctx, el, 0, 0, W, H, zoom);
  ctx.restore();
  const tip = penTip(ez, W, H);
  if (tip) drawPen(ctx, tip, W, H);
}

function drawPen(ctx, tip, W, H) {
  ctx.save();
  ctx.translate(tip.x, tip.y);
  ctx.rotate(-0.5);
  ctx.fillStyle = '#1b1b1b';
  ctx.fillRect(-0.006 * W, -0.12 * H, 0.012 * W, 0.12 * H);
  ctx.fillStyle = '#c62828';
  ctx.fillRect(-0.006 * W, -0.15 * H, 0.012 * W, 0.03 * H);
  ctx.fillStyle = '#1b1b1b';
  ctx.beginPath();
  ctx.moveTo(-0.006 * W, 0);
  ctx.lineTo(0.006 * W, 0);
  ctx.lineTo(0, 0.02 * H);
  ctx.closePath();
  ctx.fill();
  ctx.restore();
}
