// The moving cards of the stickers, transitions and audio panels, redrawn at most every 50 ms.
import { $ } from '../../core/dom.js';
import { ED, S } from '../../core/state.js';
import { WAVE_STYLES } from '../../layers/tables.js';
import { drawWaveLayer } from '../../layers/wave-draw.js';
import { drawSticker } from '../../render/stickers.js';
import { STICKERS } from '../../stickers/table.js';
import { edBgCard, cardsOf } from './card-background.js';
import { CARD_H, CARD_W, cardProgress, idleBars, stickerCardBox } from './card-maths.js';
import { miniTransition } from './mini-transition.js';

const EVERY_MS = 50;
const STICKER_REST = 0.6;
const WAVE_COLOUR = '#22d3ee';
let drawnAt = -Infinity;

function centred(ctx, w, h, draw) {
  ctx.save();
  ctx.translate(CARD_W / 2, CARD_H / 2);
  draw(w, h);
  ctx.restore();
}

function drawStickerCard({ ctx, id }, T) {
  edBgCard(ctx, CARD_W, CARD_H);
  const sticker = STICKERS.find((s) => s.id === id);
  if (!sticker) return;
  const { w, h } = stickerCardBox(sticker.ar);
  centred(ctx, w, h, () => drawSticker(ctx, { type: 'sticker', kind: id }, T % (sticker.d + STICKER_REST), w, h));
}

function drawIdleBars(ctx, T, w, h) {
  const bars = idleBars(T);
  const step = w / bars.length;
  ctx.fillStyle = WAVE_COLOUR;
  bars.forEach((share, i) => ctx.fillRect(-w / 2 + i * step + 1, -(share * h) / 2, step - 2, share * h));
}

function drawWaveCard({ ctx, id }, T) {
  edBgCard(ctx, CARD_W, CARD_H);
  const style = WAVE_STYLES.find((s) => s.id === id);
  if (!style) return;
  const w = style.ar === 1 ? 0.9 * CARD_H : 0.85 * CARD_W;
  const h = w / style.ar;
  const length = Math.max(1, S.duration || 0);
  centred(ctx, w, h, () => (S.pcm
    ? drawWaveLayer(ctx, { type: 'wave', style: id, color: WAVE_COLOUR }, T % length, w, h)
    : drawIdleBars(ctx, T, w, h)));
}

export function edAnimatePanel(force) {
  if (!ED.open) return;
  const now = performance.now();
  if (!force && now - drawnAt < EVERY_MS) return;
  drawnAt = now;
  const root = $('edPanel');
  if (!root) return;
  const T = now / 1000;
  for (const card of cardsOf(root, 's')) drawStickerCard(card, T);
  for (const card of cardsOf(root, 'w')) drawWaveCard(card, T);
  const p = cardProgress(T);
  for (const { ctx, id } of cardsOf(root, 'r')) miniTransition(ctx, id, p, CARD_W, CARD_H);
}
