// The small canvases of the panels' cards and their common background.
import { CARD_H, CARD_W } from './card-maths.js';

// `id`: a kind letter and an id, as "t-title" (text style) or "r-wipe" (transition).
export function cardCanvas(id) {
  const canvas = Object.assign(document.createElement('canvas'), { width: CARD_W, height: CARD_H, className: 'edCardCv' });
  canvas.dataset.card = id;
  return canvas;
}

export function edBgCard(ctx, w, h) {
  const fill = ctx.createLinearGradient(0, 0, w, h);
  fill.addColorStop(0, '#1e293b');
  fill.addColorStop(1, '#0b1120');
  ctx.fillStyle = fill;
  ctx.fillRect(0, 0, w, h);
}

// The panel's cards of one kind letter, with the id after the letter.
export function cardsOf(root, letter) {
  return [...root.querySelectorAll(`canvas[data-card^="${letter}-"]`)].map((canvas) => ({
    canvas, id: canvas.dataset.card.slice(2), ctx: canvas.getContext('2d'),
  }));
}
