// The layers the panels' cards add: kind, words, colours, place, width and span, as plain fields
// for edAddLayer. `tall`: the frame is higher than wide; `t`: the playhead; `length`: the project.

const LOWER = 'lower';
const CHAPTER = 'chapter';
const CIRCLE = 'circle';
const WAVE_COLOUR = '#22d3ee';
const EMOJI_SECONDS = 3;
const MEDIA_SECONDS = 5;
const COMMENT_WORDS = 'COMMENT BELOW';

// The sample words of a text style, one entry per line.
export function styleWords(styleId, other = 'Your text here') {
  if (styleId === LOWER) return ['Your name', 'What you do'];
  if (styleId === CHAPTER) return ['Chapter 1', 'Your title'];
  return [other];
}

export function textLayerFields(style, tall) {
  return {
    type: 'text', style: style.id, text: styleWords(style.id).join('\n'), color: style.color, color2: style.color2,
    x: 0.5, y: style.id === LOWER ? 0.8 : 0.3, w: tall ? 0.8 : 0.45, name: style.name,
  };
}

export function stickerLayerFields(sticker, tall, t) {
  const wide = sticker.ar > 2;
  const fields = {
    type: 'sticker', kind: sticker.id, x: 0.5, y: wide ? 0.16 : 0.3, w: (wide ? 0.32 : 0.12) * (tall ? 2 : 1),
    start: t, end: t + sticker.d, name: sticker.name,
  };
  if (sticker.id === 'comment') fields.text = COMMENT_WORDS;
  return fields;
}

export function emojiLayerFields(emoji, tall, t) {
  return { type: 'sticker', emoji, x: 0.5, y: 0.3, w: tall ? 0.22 : 0.1, start: t, end: t + EMOJI_SECONDS, name: 'Emoji' };
}

export function waveLayerFields(styleId, tall, length) {
  const circle = styleId === CIRCLE;
  return {
    type: 'wave', style: styleId, color: WAVE_COLOUR, x: 0.5, y: circle ? 0.5 : 0.92,
    w: circle ? 0.3 : tall ? 0.8 : 0.45, start: 0, end: length, anIn: 'fade', anOut: 'none', name: 'Voice wave',
  };
}

// `aspect`: the pool item's width / height.
export function mediaLayerFields(itemId, aspect, t) {
  return {
    type: 'media', itemId, x: 0.75, y: 0.3, w: aspect >= 1 ? 0.32 : 0.2, start: t, end: t + MEDIA_SECONDS,
    name: 'Picture on top', shape: 'rounded',
  };
}
