// Everything about one caption at one moment except the painting: size, lines, place, opacity,
// and each word's position and visible text.
import { activeIndex, blockOpacity, lineMotion, popScale, typedText } from './animation.js';
import { blockTop, centreX, fitCaption, paintReach, referenceHeight } from './placement.js';

// `band` is the horizontal room given to the caption, { x0, x1 } in pixels; `cache` holds the
// layouts (the page's own when left out).
export function planCaption(ctx, caption, t, W, H, band, tpl, cache) {
  const kind = tpl.anim;
  const spoken = activeIndex(caption, t);
  // Pop shows one word at a time, and the first one until any word is spoken.
  const ai = kind === 'pop' ? Math.max(0, spoken) : spoken;
  const maxW = band.x1 - band.x0;
  const { layout, px } = fitCaption(ctx, caption, tpl, referenceHeight(W, H), maxW, kind === 'pop' ? ai : null, cache);
  const lh = tpl.lineH * px;
  const blockH = layout.lines.length * lh;
  const reach = paintReach(tpl, px);
  return {
    kind,
    ai,
    px,
    layout,
    lh,
    blockH,
    cx: centreX(band, tpl.shiftX, W, layout.widest, reach.x),
    top: blockTop(tpl.pos, H, blockH, reach.y),
    alpha: blockOpacity(kind, caption, t),
    scale: popScale(kind, caption, spoken, t),
  };
}

// The words to draw: left edge x, middle line y, the x the text is anchored at (its left edge, or
// its right edge in a right-to-left caption, where a typed word grows leftwards), opacity,
// whether spoken, and the text shown. Right to left, the first word stands at the line's right end.
export function placeWords(plan, caption, t) {
  const placed = [];
  const rtl = plan.layout.writing.dir === 'rtl';
  plan.layout.lines.forEach((line, li) => {
    const { la, dy } = lineMotion(plan.kind, caption, line, li, t, plan.alpha, plan.lh);
    if (la <= 0.001) return;
    const y = plan.top + (li + 0.5) * plan.lh + dy;
    let edge = rtl ? plan.cx + line.width / 2 : plan.cx - line.width / 2;
    for (const word of line.words) {
      const x = rtl ? edge - word.width : edge;
      const text = plan.kind === 'type' ? typedText(word.text, caption.words[word.i], t) : word.text;
      if (text !== null) {
        const tx = rtl ? x + word.width : x;
        placed.push({ x, y, tx, width: word.width, la, text, active: word.i === plan.ai && plan.kind !== 'type' });
      }
      edge += (rtl ? -1 : 1) * (word.width + plan.layout.space);
    }
  });
  return placed;
}
