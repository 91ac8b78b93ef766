// The timeline's rows and blocks in pixels, what each block says, and what lies under a point.
import { WAVE_STYLES } from '../../layers/tables.js';
import { STICKERS } from '../../stickers/table.js';

export const TL_H = { layer: 30, cap: 24, scene: 58, audio: 38, ruler: 26, head: 66 };
export const TRIM_PX = 8;
const MIN_LAYER_PX = 4;
const MIN_PX = 2;
// A cut marker is pressed this far either side of the cut; its diamond sits at the top.
const CUT_HALF_PX = 4;
const DIAMOND_BOTTOM = 16;
const LABEL_CHARS = 40;

// Every row in use, plus an empty one on top to drop a layer onto.
export function layerRowsShown(layers) {
  const highest = layers.reduce((top, L) => Math.max(top, L.row ?? 0), -1);
  return Math.max(1, highest + 2);
}

export function rowGeometry(rows) {
  const cap = rows * TL_H.layer;
  const scene = cap + TL_H.cap;
  const audio = scene + TL_H.scene;
  return { rows, cap, scene, audio, height: audio + TL_H.audio };
}

// Row 0 is the lowest layer row.
export const rowTop = (row, g) => (g.rows - 1 - row) * TL_H.layer;

export function rowAtY(y, g) {
  if (y < 0 || y >= g.cap) return null;
  return g.rows - 1 - Math.floor(y / TL_H.layer);
}

export const LAYER_LOOK = {
  text: { icon: 'text', colour: '#7c3aed' },
  sticker: { icon: 'smile', colour: '#db2777' },
  wave: { icon: 'wave', colour: '#0d9488' },
  presenter: { icon: 'user', colour: '#16a34a' },
  media: { icon: 'media', colour: '#d97706' },
};
const OTHER_LOOK = { icon: 'text', colour: '#64748b' };
export const layerLook = (L) => LAYER_LOOK[L.type] ?? OTHER_LOOK;

const LABELS = {
  text: (L) => String(L.text ?? '').replace(/\r?\n/g, ' ').slice(0, LABEL_CHARS) || 'Text',
  sticker: (L) => (L.emoji ? `${L.emoji} Emoji` : STICKERS.find((s) => s.id === L.kind)?.name ?? 'Sticker'),
  wave: (L) => `Audio wave · ${WAVE_STYLES.find((s) => s.id === L.style)?.name ?? ''}`,
  presenter: () => 'Presenter',
  media: () => 'Picture on top',
};

export function layerLabel(L) {
  return LABELS[L.type]?.(L) ?? String(L.type);
}

export const layerBlock = (L, pxs) => ({ x: L.start * pxs, w: Math.max(MIN_LAYER_PX, (L.end - L.start) * pxs) });
export const captionBlock = (c, pxs) => ({ x: c.start * pxs, w: Math.max(MIN_PX, (c.showEnd - c.start) * pxs - 1) });
export const sceneBlock = (s, pxs) => ({ x: s.start * pxs, w: Math.max(MIN_PX, (s.end - s.start) * pxs - 1) });

const inside = (x, b) => x >= b.x && x < b.x + b.w;

// What lies at (x, y) of the drawn area: a layer block and the part of it pressed, a cut marker
// (on its diamond or not), a scene block or a caption block. The blocks drawn last win.
export function hitAt(x, y, { layers, captions, scenes, pxs, g }) {
  if (y < g.cap) {
    const row = rowAtY(y, g);
    for (let k = layers.length - 1; k >= 0; k--) {
      const L = layers[k];
      if ((L.row ?? 0) !== row) continue;
      const b = layerBlock(L, pxs);
      if (!inside(x, b)) continue;
      const part = x < b.x + TRIM_PX ? 'trimL' : x >= b.x + b.w - TRIM_PX ? 'trimR' : 'lmove';
      return { kind: 'layer', id: L.id, part };
    }
    return null;
  }
  if (y < g.scene) {
    const ci = captions ? captions.findIndex((c) => inside(x, captionBlock(c, pxs))) : -1;
    return ci >= 0 ? { kind: 'cap', ci } : null;
  }
  if (y < g.audio) {
    const cut = scenes.findIndex((s, i) => i < scenes.length - 1 && Math.abs(x - s.end * pxs) <= CUT_HALF_PX);
    if (cut >= 0) return { kind: 'cut', i: cut, diamond: y - g.scene < DIAMOND_BOTTOM };
    const i = scenes.findIndex((s) => inside(x, sceneBlock(s, pxs)));
    return i >= 0 ? { kind: 'scene', i } : null;
  }
  return null;
}
