// The presenter photo as a layer: cut out, in a circle, a rounded box or a box, moving with the
// voice. The photo in its frame and shadow is made once per size and then copied.
import { ED, S } from '../core/state.js';
import { sourceSize } from '../core/media-cover.js';
import { drawCover } from '../render/cover.js';
import { edRR } from './rounded-rect.js';
import { drawSprite, objectKey, setShadow, shadowPad, sprite } from './sprites.js';
import { PRES_SHAPES } from './tables.js';
import { envAt } from './voice-level.js';

const DEFAULT_BORDER = '#ffffff';
const DARK_SHADOW = 'rgba(0,0,0,.55)';
const NO_SHADOW = 'rgba(0,0,0,0)';
const ASPECT_UNKNOWN = 0.8;

// The first presenter layer that is not hidden, or null.
export function edPresLayer() {
  return ED.layers.find((L) => L.type === 'presenter' && !L.hidden) ?? null;
}

// An unknown shape is drawn as the cut-out, as its aspect is.
function presShape(L) {
  return PRES_SHAPES.some((s) => s.id === L.shape) ? L.shape : 'cutout';
}

export function presSrc(L) {
  const P = S.presenter;
  if (!P?.img) return null;
  return presShape(L) === 'cutout' ? P.cut || P.trimmed || P.img : P.img;
}

export function presAspect(L) {
  if (presShape(L) === 'circle') return 1;
  const src = presSrc(L);
  const { width, height } = src ? sourceSize(src) : { width: 0, height: 0 };
  return width > 0 && height > 0 ? width / height : ASPECT_UNKNOWN;
}

// Shadow blur and sideways offset of each shape, as shares of the width (the circle: a quarter of
// its radius).
const SHADOWS = { circle: [0.125, 0], rounded: [0.08, 0], square: [0.08, 0], cutout: [0.06, -0.015] };

function paintCircle(ctx, src, { w, colour, glow, blur }) {
  const r = w / 2;
  ctx.beginPath();
  ctx.arc(0, 0, r, 0, 2 * Math.PI);
  setShadow(ctx, glow ? colour : DARK_SHADOW, blur);
  ctx.fillStyle = colour;
  ctx.fill();
  setShadow(ctx, NO_SHADOW, 0);
  ctx.beginPath();
  ctx.arc(0, 0, 0.93 * r, 0, 2 * Math.PI);
  ctx.clip();
  ctx.fillStyle = '#111';
  ctx.fill();
  // Faces sit near the top of a photo; this keeps them in the circle.
  drawCover(ctx, src, -r, -r, 2 * r, 2 * r, 1, 0.5, 0.18);
}

function paintBox(ctx, src, { w, h, colour, blur, rounded }) {
  const radius = rounded ? 0.07 * w : 0;
  const border = 0.025 * w;
  edRR(ctx, -w / 2, -h / 2, w, h, radius);
  setShadow(ctx, DARK_SHADOW, blur);
  ctx.fillStyle = colour;
  ctx.fill();
  setShadow(ctx, NO_SHADOW, 0);
  edRR(ctx, -w / 2 + border, -h / 2 + border, w - 2 * border, h - 2 * border, Math.max(0, radius - border));
  ctx.clip();
  drawCover(ctx, src, -w / 2 + border, -h / 2 + border, w - 2 * border, h - 2 * border, 1, 0.5, 0.3);
}

function paintCutout(ctx, src, { w, h, blur, offset }) {
  setShadow(ctx, 'rgba(0,0,0,.6)', blur, offset);
  ctx.drawImage(src, -w / 2, -h / 2, w, h);
}

const PAINTERS = { circle: paintCircle, rounded: paintBox, square: paintBox, cutout: paintCutout };

function framedPhoto(L, src, w, h) {
  const shape = presShape(L);
  const [blur, offset] = SHADOWS[shape].map((share) => share * w);
  const look = { w, h, colour: L.color || DEFAULT_BORDER, glow: Boolean(L.glow), blur, offset, rounded: shape === 'rounded' };
  const key = ['presenter', objectKey(src), shape, w.toFixed(1), h.toFixed(1), look.colour, look.glow].join(' ');
  return sprite(key, w, h, shadowPad(blur, offset), (ctx) => PAINTERS[shape](ctx, src, look));
}

export function drawPresenterLayer(ctx, L, t, w, h) {
  const src = presSrc(L);
  if (!src) return;
  if (L.bounce !== false) {
    const e = envAt(t);
    ctx.translate(0, -0.012 * h * e);
    ctx.scale(1 + 0.018 * e, 1 + 0.018 * e);
  }
  drawSprite(ctx, framedPhoto(L, src, w, h));
}
