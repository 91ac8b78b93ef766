// A text layer's own canvas, rendered once per change and only scaled per frame. It is kept on
// the layer (`_c`, made from what `_ck` names) until the words, style, colours, the font counter
// or the rendering scale change. The scale follows the layer's size on the frame, so a big title
// is not a magnified small one; it leaves the layout, and so the layer's shape, as it is.
import { ED } from '../core/state.js';
import { textStyle } from './tables.js';
import { renderScale, textLayout } from './text-layout.js';
import { paintText } from './text-paint.js';

let scratch = null;

function measure(text, font, spacing) {
  scratch ??= document.createElement('canvas').getContext('2d');
  scratch.font = font;
  scratch.letterSpacing = `${spacing}px`;
  return scratch.measureText(text).width;
}

function contentKey(L) {
  return JSON.stringify([L.text ?? '', L.style ?? '', L.color ?? '', L.color2 ?? '', ED.fontsTick]);
}

// Layouts by layer, so finding a layer's shape every frame measures nothing.
const layouts = new WeakMap();

function layoutOf(L) {
  const key = contentKey(L);
  const known = layouts.get(L);
  if (known?.key === key) return known.layout;
  const layout = textLayout(L.text, textStyle(L.style), measure);
  layouts.set(L, { key, layout });
  return layout;
}

export function textAspect(L) {
  const { width, height } = layoutOf(L);
  return width / height;
}

// `shownWidth`: the layer's width on the frame in pixels; without it the last scale is kept.
export function textCanvas(L, shownWidth) {
  const layout = layoutOf(L);
  const scale = shownWidth > 0 ? renderScale(shownWidth / layout.width, layout.width, layout.height) : (L._c?.scale ?? 1);
  const key = `${contentKey(L)} at ${scale}`;
  if (L._c && L._ck === key) return L._c;
  const style = textStyle(L.style);
  const canvas = document.createElement('canvas');
  canvas.width = Math.ceil(layout.width * scale);
  canvas.height = Math.ceil(layout.height * scale);
  canvas.scale = scale;
  const ctx = canvas.getContext('2d');
  ctx.scale(scale, scale);
  paintText(ctx, layout, style, { color: L.color || style.color, color2: L.color2 || style.color2 }, scale);
  L._c = canvas;
  L._ck = key;
  return canvas;
}
