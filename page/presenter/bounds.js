// Rectangles of the opaque part of a picture, found from its RGBA bytes.

// The smallest { x, y, w, h } holding every looked-at pixel whose opacity is above `above`, or
// null when there is none; with `step` 2 only every second row and column is looked at.
export function opaqueBounds(rgba, width, height, above, step = 1) {
  let x0 = width;
  let y0 = height;
  let x1 = -1;
  let y1 = -1;
  for (let y = 0; y < height; y += step) {
    const row = y * width;
    for (let x = 0; x < width; x += step) {
      if (rgba[4 * (row + x) + 3] <= above) continue;
      if (x < x0) x0 = x;
      if (x > x1) x1 = x;
      if (y < y0) y0 = y;
      y1 = y;
    }
  }
  return x1 < 0 ? null : { x: x0, y: y0, w: x1 - x0 + 1, h: y1 - y0 + 1 };
}

// A photo's bounds are worth trimming to only when they cut more than one row and one column:
// any photo without transparency would otherwise be copied for nothing.
export function worthTrimming(bounds, width, height) {
  return Boolean(bounds) && (bounds.w < width - 1 || bounds.h < height - 1);
}

// The bounds grown by `by` pixels on each side, kept within the picture.
export function widen({ x, y, w, h }, by, width, height) {
  const x0 = Math.max(0, x - by);
  const y0 = Math.max(0, y - by);
  return { x: x0, y: y0, w: Math.min(width, x + w + by) - x0, h: Math.min(height, y + h + by) - y0 };
}
