// The still previews drawn with the panel: text styles, filters over the current picture, and
// caption templates. The moving ones are drawn by edAnimatePanel.
import { $ } from '../../core/dom.js';
import { coverRect } from '../../core/media-cover.js';
import { loadFaces } from '../../captions/ensure-fonts.js';
import { TEMPLATES, templateById } from '../../captions/templates.js';
import { GRADES } from '../../looks/grades.js';
import { addRoundRect } from '../../layers/rounded-rect.js';
import { textStyle } from '../../layers/tables.js';
import { textCanvas } from '../../layers/text-canvas.js';
import { edBgCard, cardsOf } from './card-background.js';
import { CARD_H, CARD_W, captionCardFont, captionCardWords } from './card-maths.js';
import { styleWords } from './layer-fields.js';
import { edAnimatePanel } from './motion.js';

const TEXT_W = 0.86;
const TEXT_H = 0.8;

function drawTextCard({ ctx, id }) {
  edBgCard(ctx, CARD_W, CARD_H);
  const style = textStyle(id);
  const sample = { type: 'text', style: style.id, text: styleWords(style.id, 'Your text').join('\n') };
  const drawn = textCanvas(sample, TEXT_W * CARD_W);
  const k = Math.min((TEXT_W * CARD_W) / drawn.width, (TEXT_H * CARD_H) / drawn.height);
  const [w, h] = [drawn.width * k, drawn.height * k];
  ctx.drawImage(drawn, (CARD_W - w) / 2, (CARD_H - h) / 2, w, h);
}

// A 192 × 108 copy of the current preview picture, scaled to cover, or null when the picture
// cannot be copied.
export function edSnapshot() {
  const preview = $('preview');
  if (!preview?.width) return null;
  const copy = Object.assign(document.createElement('canvas'), { width: CARD_W, height: CARD_H });
  try {
    const r = coverRect(preview, CARD_W, CARD_H);
    copy.getContext('2d').drawImage(preview, r.x, r.y, r.w, r.h);
    return copy;
  } catch {
    return null;
  }
}

function drawFilterCard({ ctx, id }, snapshot) {
  if (!snapshot) return edBgCard(ctx, CARD_W, CARD_H);
  ctx.save();
  ctx.filter = id === 'none' ? 'none' : GRADES[id] ?? 'none';
  ctx.drawImage(snapshot, 0, 0);
  ctx.restore();
}

function drawCaptionCard({ ctx, id }) {
  edBgCard(ctx, CARD_W, CARD_H);
  const tpl = templateById(id);
  const words = captionCardWords(tpl);
  const fontAt = (px) => `${tpl.weight} ${px}px "${tpl.font}", sans-serif`;
  const widthAt = (px) => {
    ctx.font = fontAt(px);
    return ctx.measureText(words.join(' ')).width;
  };
  const px = captionCardFont(tpl, CARD_H, CARD_W, widthAt);
  const total = widthAt(px);
  const space = ctx.measureText(' ').width;
  const mid = 0.55 * CARD_H;
  ctx.save();
  ctx.textBaseline = 'middle';
  ctx.lineJoin = 'round';
  if (tpl.box) {
    ctx.fillStyle = tpl.box.c;
    ctx.beginPath();
    addRoundRect(ctx, (CARD_W - total) / 2 - 10, mid - 0.7 * px, total + 20, 1.4 * px, 6);
    ctx.fill();
  }
  let x = (CARD_W - total) / 2;
  words.forEach((word, k) => {
    if (tpl.glow) Object.assign(ctx, { shadowColor: tpl.glow, shadowBlur: 10 });
    if (tpl.stroke) {
      Object.assign(ctx, { strokeStyle: tpl.stroke, lineWidth: Math.max(2, tpl.strokeW * px * 2) });
      ctx.strokeText(word, x, mid);
    }
    ctx.fillStyle = k === 1 ? tpl.active : tpl.fill;
    ctx.fillText(word, x, mid);
    x += ctx.measureText(word).width + space;
  });
  ctx.restore();
}

let captionFonts = null;

// The template fonts are asked for once; the cards are drawn again when they have come.
function drawCaptionCards(root) {
  const cards = cardsOf(root, 'c');
  if (!cards.length) return;
  cards.forEach(drawCaptionCard);
  captionFonts ??= loadFaces(TEMPLATES, 30).then(() => cardsOf($('edPanel'), 'c').forEach(drawCaptionCard));
}

// One copy of the picture serves every filter card of this drawing.
export function edDrawPanelCards() {
  const root = $('edPanel');
  if (!root) return;
  cardsOf(root, 't').forEach(drawTextCard);
  const filters = cardsOf(root, 'g');
  if (filters.length) {
    const snapshot = edSnapshot();
    for (const card of filters) drawFilterCard(card, snapshot);
  }
  drawCaptionCards(root);
  edAnimatePanel(true);
}
