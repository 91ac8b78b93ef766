// The stickers a layer can show, and the emoji offered beside them. `ar` is the width / height of
// a sticker's box, `d` how many seconds a sticker added from the Studio lasts, `color` its accent
// colour unless the layer has its own (null: the sticker's colours are fixed).

const row = (id, name, ar, d, color) => Object.freeze({ id, name, ar, d, color });

export const STICKERS = Object.freeze([
  row('subscribe', 'Subscribe (click)', 3.4, 5, null),
  row('cta', 'Like + Subscribe + Bell', 4.4, 6, null),
  row('subPulse', 'Subscribe (pulse)', 3.4, 4, null),
  row('like', 'Like', 1, 3, '#2563eb'),
  row('bell', 'Bell', 1, 3, '#facc15'),
  row('comment', 'Comment below', 3.2, 4, '#ffffff'),
  row('share', 'Share', 1, 3, '#16a34a'),
  row('arrow', 'Arrow', 1, 3, '#facc15'),
  row('cross', 'Glowing cross', 0.78, 4, '#ffd77a'),
  row('rays', 'Holy light', 1, 4, '#ffe08a'),
  row('coin', 'Spinning coin', 1, 3, null),
  row('chartUp', 'Chart going up', 1.3, 3.5, '#22c55e'),
  row('chartDown', 'Chart going down', 1.3, 3.5, '#ef4444'),
  row('check', 'Tick', 1, 2.5, '#16a34a'),
  row('wrong', 'Cross mark', 1, 2.5, '#dc2626'),
  row('heart', 'Heart', 1, 3, '#ef4444'),
  row('star', 'Star burst', 1, 3, '#facc15'),
  row('warn', 'Warning', 1.12, 3, '#facc15'),
  row('question', 'Question', 1, 3, '#8b5cf6'),
]);

const EMOJI_ROW = Object.freeze({ id: 'emoji', ar: 1 });

// An emoji layer is square whatever kind it carries; an unknown kind takes the first row's box.
// Stickers that show words the user types.
export const WORDS_STICKERS = new Set(['comment', 'coin']);

export function stickerDef(L) {
  if (L.emoji) return EMOJI_ROW;
  return STICKERS.find((s) => s.id === L.kind) ?? STICKERS[0];
}

// The layer's accent colour, or the sticker's own.
export function accentOf(L, def) {
  return L.color || def.color;
}

export const EMOJIS = Object.freeze([
  '🙏', '🕊️', '✝️', '📖', '🕯️', '👼', '⚔️', '🛡️', '🔥', '😱', '💰', '💵', '📈', '📉', '🏦',
  '🧠', '💡', '👀', '⚡', '😢', '😡', '🤯', '💯', '👑', '⏳', '❤️', '✅', '❌', '⭐', '🎯',
]);
