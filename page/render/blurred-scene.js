// A scene blurred as if the picture went on past the frame: blurring the frame-sized drawing alone
// would mix its edges with the empty canvas around it and let them fade. The scene is drawn into a
// work canvas with a margin filled by its outermost pixels, blurred there, and its frame part put
// back. Large blurs are worked at a smaller size, which their softness hides.
import { fxBuffer } from './fx-pieces.js';

// Blur radius (px) from which the work is done at half and at quarter size.
const HALF_FROM = 3;
const QUARTER_FROM = 18;

export function workScale(radius) {
  if (radius >= QUARTER_FROM) return 0.25;
  return radius >= HALF_FROM ? 0.5 : 1;
}

// Stretches the outermost rows and columns of the w×h picture at (m, m) over the margin around it.
function extendEdges(g, canvas, m, w, h) {
  g.drawImage(canvas, m, m, w, 1, m, 0, w, m);
  g.drawImage(canvas, m, m + h - 1, w, 1, m, m + h, w, m);
  g.drawImage(canvas, m, 0, 1, h + 2 * m, 0, 0, m, h + 2 * m);
  g.drawImage(canvas, m + w - 1, 0, 1, h + 2 * m, m + w, 0, m, h + 2 * m);
}

// `draw(g)` draws the scene at W×H on g. The result lands on ctx at (0, 0, W, H) under ctx's own
// transform, clip and opacity.
export function drawBlurred(ctx, draw, radius, W, H) {
  const s = workScale(radius);
  const w = Math.ceil(W * s);
  const h = Math.ceil(H * s);
  // The blur reaches about three radii.
  const m = Math.ceil(3 * radius * s) + 1;
  const source = fxBuffer('blurSource', w + 2 * m, h + 2 * m);
  const g = source.getContext('2d');
  // Drawn smaller, the picture is averaged rather than sampled, or fine detail would shimmer.
  g.imageSmoothingQuality = 'high';
  g.setTransform(1, 0, 0, 1, 0, 0);
  g.clearRect(0, 0, source.width, source.height);
  g.setTransform(s, 0, 0, s, m, m);
  draw(g);
  g.setTransform(1, 0, 0, 1, 0, 0);
  extendEdges(g, source, m, w, h);
  const blurred = fxBuffer('blurred', source.width, source.height);
  const b = blurred.getContext('2d');
  b.clearRect(0, 0, blurred.width, blurred.height);
  b.filter = `blur(${radius * s}px)`;
  b.drawImage(source, 0, 0);
  b.filter = 'none';
  ctx.drawImage(blurred, m, m, W * s, H * s, 0, 0, W, H);
}
