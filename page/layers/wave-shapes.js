// The shapes of a wave layer in its box (−w/2, −h/2)…(w/2, h/2), from band levels 0…1 or samples.
import { clamp } from '../core/numbers.js';

export const DOTS_PER_COLUMN = 6;
const LINE_SEGMENTS = 160;
const LINE_SECONDS = 0.05;
export const SPOKES = 72;

export function columnCount(style) {
  return style === 'dots' ? 28 : 44;
}

// Low bands in the middle, mirrored outwards; every second band, so the columns differ.
export function columnBand(i, columns) {
  const half = columns / 2;
  const j = i < half ? half - 1 - i : i - half;
  return Math.min(2 * j, columns - 1);
}

// Bar styles: how tall a bar is at least, where it sits across its column and its corner radius,
// all as shares of the layer height (`least`) or of the column width.
const BARS = {
  mirror: { least: 0.08, inset: 0.18, width: 0.64, radius: 0.15, centred: true },
  pill: { least: 0.08, inset: 0.18, width: 0.64, radius: 1, centred: true },
  bars: { least: 0.05, inset: 0.15, width: 0.7, radius: 0.2, centred: false },
};

// Rectangles { x, y, w, h, r } for "bars" (any unknown style too), "mirror" and "pill".
export function barRects(style, levels, w, h) {
  const kind = BARS[style] ?? BARS.bars;
  const columns = levels.length;
  const bw = w / columns;
  return levels.map((_, i) => {
    const height = Math.max(kind.least * h, levels[columnBand(i, columns)] * h);
    return {
      x: -w / 2 + (i + kind.inset) * bw,
      y: kind.centred ? -height / 2 : h / 2 - height,
      w: kind.width * bw,
      h: height,
      r: kind.radius * bw,
    };
  });
}

// Dots { x, y, r, lit }, six to a column counted from the bottom; at least one lit per column.
export function dotGrid(levels, w, h) {
  const columns = levels.length;
  const bw = w / columns;
  const r = 0.32 * Math.min(bw, h / DOTS_PER_COLUMN);
  const dots = [];
  levels.forEach((_, i) => {
    const lit = Math.max(1, Math.round(levels[columnBand(i, columns)] * DOTS_PER_COLUMN));
    for (let d = 0; d < DOTS_PER_COLUMN; d++) {
      dots.push({ x: -w / 2 + (i + 0.5) * bw, y: h / 2 - (d + 0.5) * (h / DOTS_PER_COLUMN), r, lit: d < lit });
    }
  });
  return dots;
}

// The ring: spokes from radius r0 outwards, clockwise from the top, its two halves mirrored.
export function circleSpokes(levels, w, h) {
  const r0 = 0.36 * Math.min(w, h);
  const half = SPOKES / 2;
  const spokes = Array.from({ length: SPOKES }, (_, i) => {
    const level = levels[i < half ? i : SPOKES - 1 - i] ?? 0;
    const a = -Math.PI / 2 + (2 * Math.PI * i) / SPOKES;
    const r1 = r0 + 0.04 * r0 + 0.36 * r0 * level;
    return { x0: r0 * Math.cos(a), y0: r0 * Math.sin(a), x1: r1 * Math.cos(a), y1: r1 * Math.sin(a) };
  });
  return { r0, spokes, width: Math.max(2, ((r0 * 2 * Math.PI) / SPOKES) * 0.5) };
}

// The oscilloscope line over 50 ms of samples centred on t, tapered to nothing at both ends.
export function linePoints(pcm, rate, peak, t, w, h) {
  const span = Math.round(rate * LINE_SECONDS);
  const from = Math.floor(t * rate) - Math.floor(span / 2);
  return Array.from({ length: LINE_SEGMENTS + 1 }, (_, i) => {
    const v = (pcm?.[from + Math.floor((i / LINE_SEGMENTS) * span)] ?? 0) / peak;
    const y = clamp(1.6 * v, -1, 1) * 0.45 * h * Math.sin((Math.PI * i) / LINE_SEGMENTS);
    return [-w / 2 + (w * i) / LINE_SEGMENTS, -y];
  });
}
