// Which files may become the presenter photo and how a loaded one is described.

const PICTURE_NAME = /\.(png|jpe?g|webp|gif)$/i;

export function isPictureFile({ type = '', name = '' }) {
  return type.startsWith('image/') || PICTURE_NAME.test(name);
}

// `cut` is how many columns and rows the trim took away, or null without a trim.
export function usingLine(name, width, height, cut) {
  const trimmed = cut ? ` — empty border of ${cut.w}×${cut.h} px trimmed` : '';
  return `Using: ${name} (${width}×${height})${trimmed}`;
}
