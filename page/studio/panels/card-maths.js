// Numbers behind the panels' small preview cards.

export const CARD_W = 192;
export const CARD_H = 108;

// Transition cards play for 60 % of a 1.6 s round (slowed by 0.7) and hold at each end.
const ROUND = 1.6;
const PACE = 0.7;
const HOLD = 0.2;
const PLAY = 0.6;

export function cardProgress(T) {
  const phase = ((PACE * T) % ROUND) / ROUND;
  return Math.min(1, Math.max(0, (phase - HOLD) / PLAY));
}

const MAX_FONT = 30;
const TEMPLATE_SCALE = 3.2;
export const WORDS_SHARE = 0.86;

// The caption template card's font size; `widthAt(px)` measures its words with spaces at px.
export function captionCardFont(tpl, cardH, cardW, widthAt) {
  const px = Math.min(MAX_FONT, cardH * tpl.size * TEMPLATE_SCALE);
  const width = widthAt(px);
  const room = cardW * WORDS_SHARE;
  return width > room ? (px * room) / width : px;
}

// The caption card's three words, cased as the template writes them.
export function captionCardWords(tpl) {
  const words = ['YOUR', 'CAPTION', 'HERE'];
  return tpl.upper ? words : words.map((w) => w[0] + w.slice(1).toLowerCase());
}

// A sticker's card box: `ar` its width / height.
export function stickerCardBox(ar, w = CARD_W, h = CARD_H) {
  const bw = Math.min(0.8 * w, 0.75 * h * ar);
  return { w: bw, h: bw / ar };
}

// The fallback wave without a voice: 20 bars' heights as shares of the box.
export function idleBars(T, count = 20) {
  return Array.from({ length: count }, (_, i) => 0.2 + 0.8 * Math.abs(Math.sin(3 * T + 0.7 * i)));
}
