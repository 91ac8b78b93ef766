// Small stills of the scenes' footage for the timeline, made once per pool item.
const THUMB_W = 104;
const THUMB_H = 58;
const made = new WeakMap();

function makeThumb(source) {
  const canvas = document.createElement('canvas');
  canvas.width = THUMB_W;
  canvas.height = THUMB_H;
  const sw = source.videoWidth || source.naturalWidth || source.width;
  const sh = source.videoHeight || source.naturalHeight || source.height;
  if (!sw || !sh) return null;
  const scale = Math.max(THUMB_W / sw, THUMB_H / sh);
  canvas.getContext('2d').drawImage(source, (THUMB_W - sw * scale) / 2, (THUMB_H - sh * scale) / 2, sw * scale, sh * scale);
  return canvas;
}

// Null while the item has nothing to show yet; tried again on the next drawing.
export function itemThumb(item) {
  if (!item) return null;
  if (!made.has(item)) {
    const thumb = makeThumb(item.poster ?? item.el);
    if (!thumb) return null;
    made.set(item, thumb);
  }
  return made.get(item);
}
