// A still picture seen through a grade filter, made once and kept: a filter costs about as much as
// drawing the whole frame, and a still looks the same in every frame of its scene.
import { sourceSize } from '../core/media-cover.js';

// Enough for the scenes of one moment (outgoing, incoming, a gallery card or two).
const KEPT = 6;
const kept = [];

// A big picture is kept no larger than a W×H frame's cover needs at the largest push-in.
const LARGEST_ZOOM = 1.25;

// `el` drawn through `filter`; the same canvas while the picture, filter and size stay the same.
export function gradedStill(el, filter, W, H) {
  const source = sourceSize(el);
  const scale = Math.min(1, LARGEST_ZOOM * Math.max(W / source.width, H / source.height));
  const width = Math.max(1, Math.round(source.width * scale));
  const height = Math.max(1, Math.round(source.height * scale));
  const at = kept.findIndex((entry) => entry.el === el && entry.filter === filter && entry.canvas.width === width
    && entry.canvas.height === height);
  if (at >= 0) {
    const [entry] = kept.splice(at, 1);
    kept.unshift(entry);
    return entry.canvas;
  }
  const canvas = Object.assign(document.createElement('canvas'), { width, height });
  const g = canvas.getContext('2d');
  g.filter = filter;
  g.drawImage(el, 0, 0, width, height);
  kept.unshift({ el, filter, canvas });
  kept.length = Math.min(kept.length, KEPT);
  return canvas;
}
