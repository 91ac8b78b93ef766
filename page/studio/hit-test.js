// What a point on the Studio's picture lands on: the captions, the topmost showing layer, or the
// scene underneath. Points and boxes are in canvas pixels.
import { layerBox } from '../layers/box.js';

// Room around the caption block, in caption font sizes, that still picks the captions.
const CAPTION_GRAB = 0.3;
const LEAST_MARGIN = 8;
const MARGIN_SHARE = 0.05;

export function layerShows(L, t) {
  return !L.hidden && t >= L.start && t < L.end;
}

function overCaptions(box, { x, y }) {
  const m = CAPTION_GRAB * box.px;
  return x >= box.x - m && x <= box.x + box.w + m && y >= box.y - m && y <= box.y + box.h + m;
}

// The point in the layer's own turned frame, with a little room around its box.
export function overLayer(L, { x, y }, W, H) {
  const box = layerBox(L, W, H);
  const a = (-(L.rot || 0) * Math.PI) / 180;
  const dx = x - box.cx;
  const dy = y - box.cy;
  const lx = dx * Math.cos(a) - dy * Math.sin(a);
  const ly = dx * Math.sin(a) + dy * Math.cos(a);
  const m = Math.max(LEAST_MARGIN, MARGIN_SHARE * Math.min(box.w, box.h));
  return Math.abs(lx) <= box.w / 2 + m && Math.abs(ly) <= box.h / 2 + m;
}

// `captions` is the caption box drawn last when captions show at t, else null; `scene` the index
// of the scene at t (−1 for none). → a selection record or null.
export function hitTest(point, { t, W, H, layers, captions, scene }) {
  if (captions && overCaptions(captions, point)) return { kind: 'cap' };
  for (let i = layers.length - 1; i >= 0; i--) {
    const L = layers[i];
    if (layerShows(L, t) && overLayer(L, point, W, H)) return { kind: 'layer', id: L.id };
  }
  return scene >= 0 ? { kind: 'scene', i: scene } : null;
}
