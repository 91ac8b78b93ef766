// Cutting away the fully transparent border of the photo and of its cut-out.
import { sourceSize } from '../core/media-cover.js';
import { opaqueBounds, widen, worthTrimming } from './bounds.js';
import { cropped, drawnCanvas } from './canvas.js';

const PHOTO_FLOOR = 12;
const CUTOUT_FLOOR = 24;
const CUTOUT_STEP = 2;
const CUTOUT_MARGIN = 2;

// The photo without its transparent border, or null when it has none worth cutting.
export function trimTransparent(img) {
  try {
    const { width, height } = sourceSize(img);
    const bounds = opaqueBounds(drawnCanvas(img, width, height).pixels(), width, height, PHOTO_FLOOR);
    return worthTrimming(bounds, width, height) ? cropped(img, bounds) : null;
  } catch {
    return null;
  }
}

// A cut-out is big and its edges soft, so a quarter of its pixels are looked at and a small
// margin is kept. Null when nothing of it is opaque.
export function trimTransparentCanvas(canvas) {
  const { width, height } = canvas;
  const rgba = canvas.getContext('2d').getImageData(0, 0, width, height).data;
  const bounds = opaqueBounds(rgba, width, height, CUTOUT_FLOOR, CUTOUT_STEP);
  return bounds ? cropped(canvas, widen(bounds, CUTOUT_MARGIN, width, height)) : null;
}
