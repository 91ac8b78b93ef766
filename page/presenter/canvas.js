// Work canvases for the presenter photo.

export function newCanvas(width, height) {
  return Object.assign(document.createElement('canvas'), { width, height });
}

// `src` drawn at width × height, with a context ready for reading its pixels.
export function drawnCanvas(src, width, height) {
  const canvas = newCanvas(width, height);
  const ctx = canvas.getContext('2d', { willReadFrequently: true });
  ctx.drawImage(src, 0, 0, width, height);
  return { canvas, ctx, pixels: () => ctx.getImageData(0, 0, width, height).data };
}

// The part { x, y, w, h } of `src` on a canvas of its own.
export function cropped(src, { x, y, w, h }) {
  const canvas = newCanvas(w, h);
  canvas.getContext('2d').drawImage(src, x, y, w, h, 0, 0, w, h);
  return canvas;
}
