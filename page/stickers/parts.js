// The pieces stickers are made of: icons, icons on discs, the subscribe button and a mouse
// pointer. Each draws around the point it is given and leaves the context as it found it.
import { edRR } from '../layers/rounded-rect.js';
import { setShadow } from '../layers/sprites.js';
import { ED_SVG } from './icons.js';

const ICON_UNITS = 24;
export const STICKER_FONT = 'Montserrat, sans-serif';
const BUTTON_FONT = 'Montserrat, "Arial Black", sans-serif';
const SOFT_SHADOW = 'rgba(0,0,0,.4)';

const paths = new Map();

// Each outline becomes a drawable path once.
export function edPath(key) {
  if (!paths.has(key)) paths.set(key, new Path2D(ED_SVG[key]));
  return paths.get(key);
}

export function edIcon(ctx, key, cx, cy, size, colour) {
  ctx.save();
  ctx.translate(cx - size / 2, cy - size / 2);
  ctx.scale(size / ICON_UNITS, size / ICON_UNITS);
  ctx.fillStyle = colour;
  ctx.fill(edPath(key));
  ctx.restore();
}

// A disc with a soft shadow. Also the body of the coin, the tick and the question mark.
export function shadedDisc(ctx, cx, cy, r, fill, blur) {
  ctx.save();
  setShadow(ctx, SOFT_SHADOW, blur);
  ctx.beginPath();
  ctx.arc(cx, cy, r, 0, 2 * Math.PI);
  ctx.fillStyle = fill;
  ctx.fill();
  ctx.restore();
}

export function edCircleIcon(ctx, cx, cy, r, icon, bg, fg, rot = 0) {
  ctx.save();
  ctx.translate(cx, cy);
  ctx.rotate(rot);
  ctx.save();
  setShadow(ctx, SOFT_SHADOW, 0.35 * r, 0, 0.1 * r);
  ctx.beginPath();
  ctx.arc(0, 0, r, 0, 2 * Math.PI);
  ctx.fillStyle = bg;
  ctx.fill();
  ctx.restore();
  edIcon(ctx, icon, 0, 0, 1.15 * r, fg);
  ctx.restore();
}

// Heavy words at `size`, made smaller when they would be wider than `maxWidth`.
export function fitFont(ctx, text, size, family, maxWidth) {
  ctx.font = `900 ${size}px ${family}`;
  const width = ctx.measureText(text).width;
  if (width > maxWidth) ctx.font = `900 ${(size * maxWidth) / width}px ${family}`;
}

// Centred words in one colour.
export function centredWords(ctx, text, x, y, size, colour) {
  ctx.font = `900 ${size}px ${STICKER_FONT}`;
  ctx.fillStyle = colour;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(text, x, y);
}

export function edSubBtn(ctx, x, y, w, h, done, press) {
  ctx.save();
  ctx.translate(x + w / 2, y + h / 2);
  ctx.scale(press, press);
  ctx.save();
  setShadow(ctx, 'rgba(0,0,0,.45)', 0.25 * h, 0, 0.08 * h);
  edRR(ctx, -w / 2, -h / 2, w, h, 0.22 * h);
  ctx.fillStyle = done ? '#3f3f46' : '#e3141d';
  ctx.fill();
  ctx.restore();
  const words = done ? 'SUBSCRIBED' : 'SUBSCRIBE';
  fitFont(ctx, words, 0.44 * h, BUTTON_FONT, 0.86 * w);
  ctx.fillStyle = '#fff';
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(words, 0, 0.02 * h);
  ctx.restore();
}

const POINTER = [[0, 0], [0, 19], [5, 14.5], [8.5, 22], [11.5, 20.6], [8, 13.4], [14.5, 13.4]];

export function edCursor(ctx, x, y, s) {
  ctx.save();
  ctx.translate(x, y);
  ctx.scale(s / ICON_UNITS, s / ICON_UNITS);
  ctx.beginPath();
  POINTER.forEach(([px, py], i) => (i ? ctx.lineTo(px, py) : ctx.moveTo(px, py)));
  ctx.closePath();
  ctx.fillStyle = '#fff';
  ctx.fill();
  ctx.lineWidth = 1.6;
  ctx.strokeStyle = '#000';
  ctx.stroke();
  ctx.restore();
}
