// A still of a piece of footage for lists and pickers.
import { coverRect, sourceSize } from './media-cover.js';

const POSTER_WIDTH = 640;
const POSTER_HEIGHT = 360;

export function makePoster(el) {
  const canvas = document.createElement('canvas');
  canvas.width = POSTER_WIDTH;
  canvas.height = POSTER_HEIGHT;
  const ctx = canvas.getContext('2d');
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, POSTER_WIDTH, POSTER_HEIGHT);
  const box = coverRect(sourceSize(el), POSTER_WIDTH, POSTER_HEIGHT);
  if (box) ctx.drawImage(el, box.x, box.y, box.w, box.h);
  return canvas;
}
