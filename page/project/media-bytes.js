// The bytes behind a piece of the project's media: a file, a pool item's element, a picture or a
// drawn cut-out. null when they cannot be read (a clip another site would not give again).
async function canvasBytes(canvas) {
  const blob = canvas.convertToBlob
    ? await canvas.convertToBlob({ type: 'image/png' })
    : await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  return blob ? blob.arrayBuffer() : null;
}

export async function mediaBytes(thing) {
  try {
    if (thing instanceof Blob) return await thing.arrayBuffer();
    const el = thing.el ?? thing;
    if (el instanceof HTMLCanvasElement || (globalThis.OffscreenCanvas && el instanceof OffscreenCanvas)) {
      return await canvasBytes(el);
    }
    const url = el._blobUrl || el.currentSrc || el.src;
    if (!url) return null;
    const res = await fetch(url);
    return res.ok ? await res.arrayBuffer() : null;
  } catch {
    return null;
  }
}
