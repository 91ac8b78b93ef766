// Paints a wave layer at t in its box: bars, mirror bars, soft pills, dots, a ring or a line.
import { S } from '../core/state.js';
import { addRoundRect } from './rounded-rect.js';
import { setShadow } from './sprites.js';
import { waveBands } from './wave-bands.js';
import { SPOKES, barRects, circleSpokes, columnCount, dotGrid, linePoints } from './wave-shapes.js';
import { pcmPeak } from './voice-level.js';

const DEFAULT_COLOUR = '#22d3ee';
const UNLIT = 0.18;

function drawLine(ctx, t, w, h, colour) {
  const points = linePoints(S.pcm, S.pcmRate || 16000, pcmPeak(), t, w, h);
  ctx.beginPath();
  points.forEach(([x, y], i) => (i ? ctx.lineTo(x, y) : ctx.moveTo(x, y)));
  setShadow(ctx, colour, 0.18 * h);
  ctx.lineWidth = Math.max(2, 0.05 * h);
  ctx.lineJoin = 'round';
  ctx.stroke();
}

function drawCircle(ctx, t, w, h, colour) {
  const { r0, spokes, width } = circleSpokes(waveBands(t, SPOKES / 2), w, h);
  ctx.beginPath();
  for (const s of spokes) {
    ctx.moveTo(s.x0, s.y0);
    ctx.lineTo(s.x1, s.y1);
  }
  setShadow(ctx, colour, 0.12 * r0);
  ctx.lineCap = 'round';
  ctx.lineWidth = width;
  ctx.stroke();
}

function fillDots(ctx, dots) {
  ctx.beginPath();
  for (const d of dots) {
    ctx.moveTo(d.x + d.r, d.y);
    ctx.arc(d.x, d.y, d.r, 0, 2 * Math.PI);
  }
  ctx.fill();
}

function drawDots(ctx, t, w, h) {
  const dots = dotGrid(waveBands(t, columnCount('dots')), w, h);
  fillDots(ctx, dots.filter((d) => d.lit));
  ctx.globalAlpha *= UNLIT;
  fillDots(ctx, dots.filter((d) => !d.lit));
}

function drawBars(ctx, t, w, h, style) {
  ctx.beginPath();
  for (const r of barRects(style, waveBands(t, columnCount(style)), w, h)) addRoundRect(ctx, r.x, r.y, r.w, r.h, r.r);
  ctx.fill();
}

export function drawWaveLayer(ctx, L, t, w, h) {
  const colour = L.color || DEFAULT_COLOUR;
  const style = L.style || 'bars';
  ctx.fillStyle = colour;
  ctx.strokeStyle = colour;
  if (style === 'line') drawLine(ctx, t, w, h, colour);
  else if (style === 'circle') drawCircle(ctx, t, w, h, colour);
  else if (style === 'dots') drawDots(ctx, t, w, h);
  else drawBars(ctx, t, w, h, style);
}
