// Pointers, marks, symbols, charts and emoji. Each takes (ctx, lt, w, h, accent, L) and draws in
// the box (−w/2, −h/2)…(w/2, h/2).
import { edRR } from '../layers/rounded-rect.js';
import { setShadow } from '../layers/sprites.js';
import { chartBars, markMotion, trendLine } from './motion.js';
import { centredWords, edIcon, shadedDisc } from './parts.js';

const INK = '#111';
const EMOJI_FONT = '"Segoe UI Emoji", "Apple Color Emoji", "Noto Color Emoji", sans-serif';

// Thin triangles from the centre out to a base of `base` at `reach`, `count` of them around.
function rays(ctx, count, turn, base, reach, colour) {
  ctx.save();
  ctx.rotate(turn);
  ctx.fillStyle = colour;
  for (let i = 0; i < count; i++) {
    ctx.beginPath();
    ctx.moveTo(0, 0);
    ctx.lineTo(-base / 2, -reach);
    ctx.lineTo(base / 2, -reach);
    ctx.closePath();
    ctx.fill();
    ctx.rotate((2 * Math.PI) / count);
  }
  ctx.restore();
}

// Rays at a share of the current opacity.
function faintRays(ctx, share, ...args) {
  ctx.save();
  ctx.globalAlpha *= share;
  rays(ctx, ...args);
  ctx.restore();
}

function arrow(ctx, lt, w, h, accent) {
  const d = 0.06 * h * Math.sin(7 * lt);
  const x0 = -w / 2 + d;
  const y0 = -h / 2 + d;
  ctx.save();
  setShadow(ctx, 'rgba(0,0,0,.5)', 0.08 * h);
  ctx.strokeStyle = accent;
  ctx.lineWidth = 0.1 * h;
  ctx.lineCap = 'round';
  ctx.beginPath();
  ctx.moveTo(x0 + 0.12 * w, y0 + 0.15 * h);
  ctx.quadraticCurveTo(x0 + 0.15 * w, y0 + 0.75 * h, x0 + 0.7 * w, y0 + 0.78 * h);
  ctx.stroke();
  ctx.beginPath();
  ctx.moveTo(x0 + 0.92 * w, y0 + 0.78 * h);
  ctx.lineTo(x0 + 0.62 * w, y0 + 0.58 * h);
  ctx.lineTo(x0 + 0.64 * w, y0 + 0.98 * h);
  ctx.closePath();
  ctx.fillStyle = accent;
  ctx.fill();
  ctx.restore();
}

function cross(ctx, lt, w, h, accent) {
  const x0 = -w / 2;
  const y0 = -h / 2;
  const pulse = 0.85 + 0.15 * Math.sin(3 * lt);
  const glow = ctx.createRadialGradient(0, -0.1 * h, 0, 0, -0.1 * h, 0.6 * h);
  glow.addColorStop(0, `rgba(255,236,170,${0.7 * pulse})`);
  glow.addColorStop(1, 'rgba(255,236,170,0)');
  ctx.fillStyle = glow;
  ctx.fillRect(x0 - 0.3 * w, y0, 1.6 * w, h);
  faintRays(ctx, 0.35, 12, 0.25 * lt, 0.06 * h, 0.62 * h, accent);
  const fill = ctx.createLinearGradient(0, y0, 0, y0 + h);
  fill.addColorStop(0, '#fffbe8');
  fill.addColorStop(1, accent);
  ctx.save();
  setShadow(ctx, accent, 0.18 * h * pulse);
  ctx.fillStyle = fill;
  ctx.beginPath();
  ctx.rect(-0.1 * w, y0 + 0.04 * h, 0.2 * w, 0.92 * h);
  ctx.rect(-0.42 * w, y0 + 0.26 * h, 0.84 * w, 0.19 * w);
  ctx.fill();
  ctx.restore();
}

function holyLight(ctx, lt, w, h, accent) {
  faintRays(ctx, 0.4, 16, 0.3 * lt, 0.1 * h, 0.5 * h, accent);
  const light = ctx.createRadialGradient(0, 0, 0, 0, 0, h / 2);
  light.addColorStop(0, 'rgba(255,248,220,.95)');
  light.addColorStop(0.25, 'rgba(255,224,138,.55)');
  light.addColorStop(1, 'rgba(255,224,138,0)');
  ctx.beginPath();
  ctx.arc(0, 0, h / 2, 0, 2 * Math.PI);
  ctx.fillStyle = light;
  ctx.fill();
}

function coin(ctx, lt, w, h, accent, L) {
  const spin = Math.cos(4.2 * lt);
  const r = 0.44 * h;
  ctx.save();
  ctx.scale(Math.max(0.08, Math.abs(spin)), 1);
  const gold = ctx.createLinearGradient(-r, -r, r, r);
  gold.addColorStop(0, '#fff3b0');
  gold.addColorStop(0.5, '#f5b819');
  gold.addColorStop(1, '#a86b00');
  shadedDisc(ctx, 0, 0, r, gold, 0.3 * r);
  ctx.beginPath();
  ctx.arc(0, 0, 0.8 * r, 0, 2 * Math.PI);
  ctx.strokeStyle = '#a86b00';
  ctx.lineWidth = 0.08 * r;
  ctx.stroke();
  // Words belong to the front only.
  if (spin > 0) centredWords(ctx, L.text || '$', 0, 0.06 * r, 1.1 * r, '#8a5600');
  ctx.restore();
}

function chart(up) {
  return (ctx, lt, w, h, accent) => {
    edRR(ctx, -w / 2, -h / 2, w, h, 0.1 * h);
    ctx.fillStyle = 'rgba(10,14,20,.78)';
    ctx.fill();
    ctx.fillStyle = accent;
    for (const bar of chartBars(lt, w, h, up)) {
      if (bar.h <= 0) continue;
      edRR(ctx, bar.x, bar.y, bar.w, bar.h, bar.r);
      ctx.fill();
    }
    const { from, to, share } = trendLine(lt, w, h, up);
    if (share <= 0) return;
    ctx.beginPath();
    ctx.moveTo(from.x, from.y);
    ctx.lineTo(from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share);
    ctx.strokeStyle = '#ffffff';
    ctx.lineWidth = 0.045 * h;
    ctx.lineCap = 'round';
    ctx.stroke();
  };
}

const TICK = [[[-0.45, 0], [-0.12, 0.32], [0.5, -0.35]]];
const CROSS_MARK = [[[-0.38, -0.38], [0.38, 0.38]], [[0.38, -0.38], [-0.38, 0.38]]];

function mark(lines) {
  return (ctx, lt, w, h, accent) => {
    const r = 0.44 * h;
    const { discR, dash, offset } = markMotion(lt, r);
    shadedDisc(ctx, 0, 0, discR, accent, 0.3 * r);
    ctx.save();
    ctx.beginPath();
    for (const line of lines) line.forEach(([x, y], i) => (i ? ctx.lineTo(x * r, y * r) : ctx.moveTo(x * r, y * r)));
    ctx.strokeStyle = '#fff';
    ctx.lineWidth = 0.2 * r;
    ctx.lineCap = 'round';
    ctx.lineJoin = 'round';
    ctx.setLineDash([dash, dash]);
    ctx.lineDashOffset = offset;
    ctx.stroke();
    ctx.restore();
  };
}

function heart(ctx, lt, w, h, accent) {
  const beat = 1 + 0.12 * Math.max(0, Math.sin(7 * lt));
  ctx.save();
  ctx.scale(beat, beat);
  setShadow(ctx, 'rgba(0,0,0,.4)', 0.12 * h);
  edIcon(ctx, 'heart', 0, 0, 0.95 * h, accent);
  ctx.restore();
}

function star(ctx, lt, w, h, accent) {
  ctx.save();
  ctx.rotate(0.6 * lt);
  ctx.beginPath();
  for (let i = 0; i < 10; i++) {
    const angle = (i / 10) * 2 * Math.PI - Math.PI / 2;
    const radius = i % 2 ? 0.2 * h : 0.47 * h;
    ctx.lineTo(radius * Math.cos(angle), radius * Math.sin(angle));
  }
  ctx.closePath();
  setShadow(ctx, accent, 0.15 * h);
  ctx.fillStyle = accent;
  ctx.fill();
  ctx.restore();
}

function warn(ctx, lt, w, h, accent) {
  const y0 = -h / 2;
  const pulse = 1 + 0.06 * Math.sin(8 * lt);
  ctx.save();
  ctx.scale(pulse, pulse);
  ctx.beginPath();
  ctx.moveTo(0, y0 + 0.04 * h);
  ctx.lineTo(0.47 * w, y0 + 0.94 * h);
  ctx.lineTo(-0.47 * w, y0 + 0.94 * h);
  ctx.closePath();
  ctx.fillStyle = accent;
  ctx.fill();
  ctx.strokeStyle = INK;
  ctx.lineWidth = 0.06 * h;
  ctx.lineJoin = 'round';
  ctx.stroke();
  centredWords(ctx, '!', 0, y0 + 0.62 * h, 0.55 * h, INK);
  ctx.restore();
}

function question(ctx, lt, w, h, accent) {
  const r = 0.44 * h;
  ctx.save();
  ctx.rotate(0.12 * Math.sin(5 * lt));
  shadedDisc(ctx, 0, 0, r, accent, 0.3 * r);
  centredWords(ctx, '?', 0, 0.08 * r, 1.3 * r, '#fff');
  ctx.restore();
}

export function drawEmoji(ctx, lt, w, h, L) {
  ctx.font = `${Math.round(0.84 * h)}px ${EMOJI_FONT}`;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(L.emoji, 0, 0.04 * h + 0.03 * h * Math.sin(3 * lt));
}

export const SYMBOL_PAINTERS = {
  arrow,
  cross,
  rays: holyLight,
  coin,
  chartUp: chart(true),
  chartDown: chart(false),
  check: mark(TICK),
  wrong: mark(CROSS_MARK),
  heart,
  star,
  warn,
  question,
};
