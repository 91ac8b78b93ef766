// Line breaking of one caption at one font size, cached: it runs for every drawn frame.
import { S } from '../core/state.js';
import { DEMO } from './demo.js';
import { tplFont } from './font.js';

export const LAYOUT_CACHE_LIMIT = 4000;

// The words are not part of the key: whoever changes them clears the whole cache.
export function layoutKey(caption, tpl, px, maxW, onlyIdx) {
  const who = caption === DEMO ? 'demo' : caption.start;
  return [who, tpl.id, tpl.upper, px.toFixed(1), Math.round(maxW), tpl.ls, onlyIdx ?? ''].join('|');
}

// Canvas font and letter spacing for a template at `px`; spacing only where the canvas has it.
export function setCaptionFont(ctx, tpl, px) {
  ctx.font = tplFont(tpl, px);
  if ('letterSpacing' in ctx) ctx.letterSpacing = `${(tpl.ls * px).toFixed(2)}px`;
}

function breakLines(words, space, maxW) {
  const lines = [];
  let line = null;
  for (const word of words) {
    if (line && line.width + space + word.width <= maxW) {
      line.words.push(word);
      line.width += space + word.width;
    } else {
      line = { words: [word], width: word.width };
      lines.push(line);
    }
  }
  return lines;
}

// Lines of `caption` (only word `onlyIdx` when given) no wider than maxW where the words allow;
// a word wider than maxW stands alone on its line.
export function layoutCaption(ctx, caption, tpl, px, maxW, onlyIdx, cache = S.layoutCache) {
  const key = layoutKey(caption, tpl, px, maxW, onlyIdx);
  const cached = cache.get(key);
  if (cached) return cached;

  setCaptionFont(ctx, tpl, px);
  const space = ctx.measureText(' ').width;
  const words = [];
  caption.words.forEach((word, i) => {
    if (onlyIdx != null && i !== onlyIdx) return;
    const text = tpl.upper ? word.d.toUpperCase() : word.d;
    words.push({ i, text, width: ctx.measureText(text).width });
  });
  const lines = breakLines(words, space, maxW);
  const layout = { lines, space, widest: Math.max(0, ...lines.map((line) => line.width)) };

  if (cache.size > LAYOUT_CACHE_LIMIT) cache.clear();
  cache.set(key, layout);
  return layout;
}
