// Reading ISO media boxes: a box is found by its path of four-letter types, its body read
// through a DataView. Sizes of 1 (64-bit) and 0 (to the end) are followed.

// The box whose header starts at `at` within a space ending at `end`: { type, start, end } with
// `start` after the header, or null when no whole box fits there.
export function boxAt(view, at, end) {
  if (at + 8 > end || at + 8 > view.byteLength) return null;
  let size = view.getUint32(at);
  const type = String.fromCharCode(view.getUint8(at + 4), view.getUint8(at + 5), view.getUint8(at + 6), view.getUint8(at + 7));
  let header = 8;
  if (size === 1) {
    if (at + 16 > view.byteLength) return null;
    size = view.getUint32(at + 8) * 2 ** 32 + view.getUint32(at + 12);
    header = 16;
  } else if (size === 0) {
    size = end - at;
  }
  if (size < header || at + size > end) return null;
  return { type, start: at + header, end: at + size };
}

export function boxesIn(view, start = 0, end = view.byteLength) {
  const boxes = [];
  for (let box = boxAt(view, start, end); box; box = boxAt(view, box.end, end)) boxes.push(box);
  return boxes;
}

// The first box along `path` (e.g. ['mdia', 'minf', 'stbl']) inside `parent`, or null.
export function findBox(view, parent, path) {
  let box = parent;
  for (const type of path) {
    box = boxesIn(view, box.start, box.end).find((b) => b.type === type) ?? null;
    if (!box) return null;
  }
  return box;
}

// A full box's version and where its body starts after version and flags.
export function fullBox(view, box) {
  return { version: view.getUint8(box.start), body: box.start + 4 };
}
