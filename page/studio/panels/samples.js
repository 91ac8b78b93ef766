// The two pictures every transition card plays between: A (orange) and B (blue).
import { CARD_H, CARD_W } from './card-maths.js';

const SAMPLES = {
  A: ['#f97316', '#7c2d12'],
  B: ['#0ea5e9', '#1e3a8a'],
};
const made = new Map();

function drawSample(letter) {
  const canvas = Object.assign(document.createElement('canvas'), { width: CARD_W, height: CARD_H });
  const ctx = canvas.getContext('2d');
  const [from, to] = SAMPLES[letter];
  const fill = ctx.createLinearGradient(0, 0, CARD_W, CARD_H);
  fill.addColorStop(0, from);
  fill.addColorStop(1, to);
  ctx.fillStyle = fill;
  ctx.fillRect(0, 0, CARD_W, CARD_H);
  ctx.fillStyle = 'rgba(255,255,255,0.9)';
  ctx.font = '900 40px Montserrat, sans-serif';
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(letter, 96, 56);
  return canvas;
}

// Made once the fonts are in, so the letters show in Montserrat.
export function samplePicture(letter) {
  const key = `${letter}:${document.fonts?.status}`;
  if (!made.has(key)) made.set(key, drawSample(letter));
  return made.get(key);
}
