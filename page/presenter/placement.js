// Where the classic presenter stands in a frame and how its drawing is made, as plain numbers.
import { clamp } from '../core/numbers.js';

// `presenter` is the presenter group of the frame settings; sw × sh the size of the source.
export function placeFigure(W, H, { width, base, gap, side }, sw, sh) {
  const w = (W * clamp(width, 5, 100)) / 100;
  const h = (w * sh) / sw;
  const b = (H * clamp(base, 10, 200)) / 100;
  const m = (W * clamp(gap, 0, 50)) / 100;
  return { x: side === 'left' ? m : W - w - m, y: b - h, w, h };
}

// What a rendered figure depends on, as one text.
export function figureKey(url, rect, { soften, shadow, trim, side }) {
  return [url, Math.round(rect.w), Math.round(rect.h), soften, shadow, trim, side].join('|');
}

// The margin the drop shadow needs on each side.
export function shadowMargin(w, shadow) {
  return shadow ? Math.round(0.08 * w) : 0;
}

// The shadow falls towards the middle of the frame and a little down.
export function dropShadow(pad, side) {
  const towardsMiddle = side === 'left' ? 1 : -1;
  return { colour: 'rgba(0,0,0,0.65)', blur: 0.8 * pad, dx: 0.25 * pad * towardsMiddle, dy: 0.15 * pad };
}

// Opacity stops [share of the width, opacity] of the fade on the edge that faces the middle.
export function softEdgeStops(side) {
  return side === 'left' ? [[0.72, 1], [1, 0]] : [[0, 0], [0.28, 1]];
}
