// Calls to action: the subscribe buttons, like, bell, share and the comment balloon. Each takes
// (ctx, lt, w, h, accent) and draws in the box (−w/2, −h/2)…(w/2, h/2).
import { edRR } from '../layers/rounded-rect.js';
import { setShadow } from '../layers/sprites.js';
import { ctaMotion, pulseMotion, subscribeButton, subscribeMotion } from './motion.js';
import { edCircleIcon, edCursor, edIcon, edSubBtn, fitFont, STICKER_FONT } from './parts.js';

const INK = '#111';
const WHITE = '#ffffff';

const button = (ctx, { x, y, w, h }, done, press) => edSubBtn(ctx, x, y, w, h, done, press);
const subscribeBell = (ctx, w, h, bg, turn) => edCircleIcon(ctx, w / 2 - 0.42 * h, 0, 0.4 * h, 'bell', bg, INK, turn);

function subscribe(ctx, lt, w, h) {
  const m = subscribeMotion(lt, w, h);
  button(ctx, m.button, m.done, m.press);
  subscribeBell(ctx, w, h, m.bellBg, m.bellTurn);
  if (m.pointer) edCursor(ctx, m.pointer.x, m.pointer.y, 0.55 * h);
}

function subPulse(ctx, lt, w, h) {
  const m = pulseMotion(lt);
  button(ctx, subscribeButton(w, h), false, m.press);
  subscribeBell(ctx, w, h, WHITE, m.bellTurn);
}

function cta(ctx, lt, w, h) {
  const m = ctaMotion(lt, w, h);
  const { r, xl, xb } = m.layout;
  const likeR = r * m.likeScale;
  edCircleIcon(ctx, xl, 0, likeR, 'thumb', m.liked ? '#2563eb' : WHITE, m.liked ? '#fff' : INK);
  button(ctx, m.layout.button, m.done, m.press);
  edCircleIcon(ctx, xb, 0, r, 'bell', m.rung ? '#facc15' : WHITE, INK, m.bellTurn);
  if (m.pointer) edCursor(ctx, m.pointer.x, m.pointer.y, 0.5 * h);
}

function like(ctx, lt, w, h, accent) {
  const liked = lt >= 0.6;
  const grow = lt >= 0.6 && lt < 0.85 ? 1.15 : 1;
  edCircleIcon(ctx, 0, 0, 0.46 * h * grow, 'thumb', liked ? accent : WHITE, liked ? '#fff' : INK);
}

function bell(ctx, lt, w, h, accent) {
  const turn = Math.sin(2.2 * lt) > 0.2 ? 0.3 * Math.sin(18 * lt) : 0;
  edCircleIcon(ctx, 0, 0, 0.46 * h, 'bell', accent, INK, turn);
  ctx.beginPath();
  ctx.arc(0.3 * h, -0.3 * h, 0.11 * h, 0, 2 * Math.PI);
  ctx.fillStyle = '#ef4444';
  ctx.fill();
}

function share(ctx, lt, w, h, accent) {
  edCircleIcon(ctx, 0, 0, 0.46 * h, 'share', accent, '#fff');
}

const COMMENT_WORDS = 'COMMENT BELOW';

function comment(ctx, lt, w, h, accent, L) {
  const x0 = -w / 2;
  const y0 = -h / 2 + 0.04 * h * Math.sin(4 * lt);
  ctx.save();
  setShadow(ctx, 'rgba(0,0,0,.4)', 0.2 * h);
  edRR(ctx, x0, y0, w, 0.78 * h, 0.2 * h);
  ctx.moveTo(x0 + 0.16 * w, y0 + 0.76 * h);
  ctx.lineTo(x0 + 0.14 * w, y0 + h);
  ctx.lineTo(x0 + 0.3 * w, y0 + 0.76 * h);
  ctx.closePath();
  ctx.fillStyle = accent;
  ctx.fill();
  ctx.restore();
  edIcon(ctx, 'bubble', x0 + 0.42 * h, y0 + 0.39 * h, 0.44 * h, '#e11d48');
  const words = L.text || COMMENT_WORDS;
  fitFont(ctx, words, 0.3 * h, STICKER_FONT, w - 0.8 * h);
  ctx.fillStyle = INK;
  ctx.textAlign = 'left';
  ctx.textBaseline = 'middle';
  ctx.fillText(words, x0 + 0.72 * h, y0 + 0.4 * h);
}

export const CALL_PAINTERS = { subscribe, cta, subPulse, like, bell, share, comment };
