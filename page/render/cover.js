// The one cover fit of the page, for videos, images and canvases alike.
import { sourceSize } from '../core/media-cover.js';
import { coverBox } from './geometry.js';

export function drawCover(ctx, el, x, y, w, h, zoom, fx, fy) {
  const { width, height } = sourceSize(el);
  const box = coverBox(width, height, x, y, w, h, zoom, fx, fy);
  if (!box) return false;
  ctx.drawImage(el, box.x, box.y, box.w, box.h);
  return true;
}

// What can be drawn for an item now: the clip's decoded picture when the export decodes it
// (`clips`: Map item → picture), else its element; a video not yet decodable gives way to its poster.
export function drawableOf(item, clips) {
  const frame = clips?.get(item);
  if (frame) return frame;
  const el = item.el;
  if (item.kind === 'video' && !(el?.readyState >= 2)) return item.poster ?? null;
  return el ?? null;
}
