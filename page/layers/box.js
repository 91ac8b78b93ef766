// Where a layer sits on a W × H frame: its centre and size in pixels. Its height follows from its
// width and its own shape (aspect, width / height).
import { stickerDef } from '../render/stickers.js';
import { mediaAspect } from './media-layer.js';
import { presAspect } from './presenter-layer.js';
import { WAVE_STYLES } from './tables.js';
import { textAspect } from './text-canvas.js';

const FLATTEST = 0.05;
const WAVE_ASPECT = 5;

const ASPECTS = {
  text: textAspect,
  sticker: (L) => stickerDef(L).ar,
  wave: (L) => WAVE_STYLES.find((s) => s.id === L.style)?.ar ?? WAVE_ASPECT,
  presenter: presAspect,
  media: (L) => (L.shape === 'circle' ? 1 : mediaAspect(L)),
};

export function layerAspect(L) {
  return ASPECTS[L.type]?.(L) ?? 1;
}

export function layerBox(L, W, H) {
  const w = (L.w ?? 0.3) * W;
  return { cx: (L.x ?? 0.5) * W, cy: (L.y ?? 0.5) * H, w, h: w / Math.max(FLATTEST, layerAspect(L)) };
}
