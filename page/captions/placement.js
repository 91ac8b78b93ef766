// Where a caption block sits in the frame, and how big it is drawn.
import { clamp } from '../core/numbers.js';
import { layoutCaption } from './layout.js';

const SHRINK = 0.9;
const MAX_LAYOUTS = 10;
const EDGE_X = 0.01;
const EDGE_TOP = 0.03;
const EDGE_BOTTOM = 0.97;
export const GLOW_BLUR = 0.35;

// Portrait frames size captions from their width so they do not grow with the height.
export function referenceHeight(W, H) {
  return W >= H ? H : 1.15 * W;
}

// The largest size, shrinking by 0.9, at which the caption fits its lines and width; after ten
// tries the last layout is taken as it is.
export function fitCaption(ctx, caption, tpl, refH, maxW, onlyIdx, cache) {
  let px = tpl.size * refH;
  for (let n = 1; ; n++) {
    const layout = layoutCaption(ctx, caption, tpl, px, maxW, onlyIdx, cache);
    const fits = layout.lines.length <= tpl.maxLines && layout.widest <= maxW + 0.5;
    if (fits || n === MAX_LAYOUTS) return { layout, px };
    px *= SHRINK;
  }
}

// How far a template's paint reaches past the words it draws: the box padding, or the outline
// with its shadow or glow (a canvas blur fades out at about 1.5 × its blur).
export function paintReach(tpl, px) {
  if (tpl.box) return { x: tpl.box.pad * px, y: 0.45 * tpl.box.pad * px };
  const shadow = tpl.shadow ? Math.max(Math.abs(tpl.shadow.x), Math.abs(tpl.shadow.y)) + 1.5 * tpl.shadow.b : 0;
  const glow = tpl.glow ? 1.5 * GLOW_BLUR : 0;
  const x = (tpl.strokeW + Math.max(shadow, glow)) * px;
  // Above and below, the letters stay within the em; line spacing beyond it takes part of the reach.
  return { x, y: Math.max(0, x - ((tpl.lineH - 1) * px) / 2) };
}

// Centre of the band moved by the side shift, kept so the widest line and its paint (`reach`)
// stay inside the frame.
export function centreX(band, shiftX, W, widest, reach = 0) {
  const half = widest / 2;
  const edge = EDGE_X * W + reach;
  const cx = (band.x0 + band.x1) / 2 + shiftX * W;
  if (widest > W - 2 * edge) return edge + half;
  return clamp(cx, edge + half, W - edge - half);
}

// Top of the block centred on `pos`, kept between 3 % and 97 % of the height with its paint.
export function blockTop(pos, H, blockH, reach = 0) {
  const low = EDGE_TOP * H + reach;
  const high = EDGE_BOTTOM * H - reach - blockH;
  if (high < low) return low;
  return clamp(pos * H - blockH / 2, low, high);
}

export function boxRect(box, px, cx, widest, top, blockH) {
  const pad = box.pad * px;
  const w = widest + 2 * pad;
  return { x: cx - w / 2, y: top - 0.45 * pad, w, h: blockH + 0.9 * pad, r: box.r * px };
}

// The underline bar under a word whose middle line is at y.
export function barRect(bar, px, x, y, width) {
  return { x: x - 0.05 * px, y: y + px * bar.off * 0.5 + 0.12 * px, w: width + 0.1 * px, h: px * bar.h };
}
