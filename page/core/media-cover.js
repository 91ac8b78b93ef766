// Where a picture goes so that it covers a box, centred, its overflow cut off.

// Intrinsic size of a video, picture or canvas; zero while it has none.
export function sourceSize(el) {
  if (el.videoWidth) return { width: el.videoWidth, height: el.videoHeight };
  if (el.naturalWidth) return { width: el.naturalWidth, height: el.naturalHeight };
  return { width: el.width || 0, height: el.height || 0 };
}

// The drawn box { x, y, w, h }, or null when the source has no size yet.
export function coverRect(source, width, height) {
  if (!(source.width > 0 && source.height > 0)) return null;
  const scale = Math.max(width / source.width, height / source.height);
  const w = source.width * scale;
  const h = source.height * scale;
  return { x: (width - w) / 2, y: (height - h) / 2, w, h };
}
