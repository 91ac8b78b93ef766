// Small stills of the scenes' footage for the timeline, made once per pool item, with their
// average colour for blocks too narrow to show a picture. Kept in memory, as the timeline's
// canvas is, so drawing them needs no copy back from the graphics card.
const THUMB_W = 104;
const THUMB_H = 58;
const made = new WeakMap();

function averageColour(data) {
  const sum = [0, 0, 0];
  for (let k = 0; k < data.length; k += 4) {
    sum[0] += data[k];
    sum[1] += data[k + 1];
    sum[2] += data[k + 2];
  }
  const n = data.length / 4;
  return `rgb(${sum.map((v) => Math.round(v / n)).join(',')})`;
}

function makeThumb(source) {
  const canvas = document.createElement('canvas');
  canvas.width = THUMB_W;
  canvas.height = THUMB_H;
  const sw = source.videoWidth || source.naturalWidth || source.width;
  const sh = source.videoHeight || source.naturalHeight || source.height;
  if (!sw || !sh) return null;
  const scale = Math.max(THUMB_W / sw, THUMB_H / sh);
  const ctx = canvas.getContext('2d', { willReadFrequently: true });
  ctx.drawImage(source, (THUMB_W - sw * scale) / 2, (THUMB_H - sh * scale) / 2, sw * scale, sh * scale);
  canvas.average = averageColour(ctx.getImageData(0, 0, THUMB_W, THUMB_H).data);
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
