// Line breaking of one caption at one font size, cached: it runs for every drawn frame.
import { S } from '../core/state.js';
import { fontsSettled, scriptFontsSettled } from './ensure-fonts.js';
import { tplFont } from './font.js';
import { captionWriting } from './writing.js';

export const LAYOUT_CACHE_LIMIT = 4000;

// Everything a layout depends on, so nobody has to empty the cache when one of them changes: the
// font, case and spacing it is measured in, the width limit, the word laid out alone, which web
// fonts had arrived, the writing direction and the words themselves (last, so their text cannot
// run into the rest).
export function layoutKey(caption, tpl, px, maxW, onlyIdx, fontsReady, writing = captionWriting(caption)) {
  const words = caption.words.map((word) => word.d).join('\u001f');
  const font = tplFont(tpl, px, writing.families);
  return [font, tpl.upper, tpl.ls, writing.joined, maxW, onlyIdx ?? '', fontsReady, writing.dir, words].join('|');
}

// Canvas font, direction and letter spacing for a template at `px`; spacing only where the canvas
// has it, and none between letters that join.
export function setCaptionFont(ctx, tpl, px, writing) {
  ctx.font = tplFont(tpl, px, writing.families);
  if ('direction' in ctx) ctx.direction = writing.dir;
  if ('letterSpacing' in ctx) ctx.letterSpacing = `${((writing.joined ? 0 : tpl.ls) * px).toFixed(2)}px`;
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
  const writing = captionWriting(caption);
  const fontsReady = writing.families.length ? `${fontsSettled()}+${scriptFontsSettled()}` : fontsSettled();
  const key = layoutKey(caption, tpl, px, maxW, onlyIdx, fontsReady, writing);
  const cached = cache.get(key);
  if (cached) return cached;

  setCaptionFont(ctx, tpl, px, writing);
  const space = ctx.measureText(' ').width;
  const words = [];
  caption.words.forEach((word, i) => {
    if (onlyIdx != null && i !== onlyIdx) return;
    const text = tpl.upper ? word.d.toUpperCase() : word.d;
    words.push({ i, text, width: ctx.measureText(text).width });
  });
  const lines = breakLines(words, space, maxW);
  const layout = { lines, space, widest: Math.max(0, ...lines.map((line) => line.width)), writing };

  if (cache.size > LAYOUT_CACHE_LIMIT) cache.clear();
  cache.set(key, layout);
  return layout;
}
