// Which chosen files load as clips, and which typed Pexels keys are taken.

const CLIP_EXTENSIONS = /\.(mp4|webm|mov|m4v)$/i;
const KEY_LENGTH = 20;

export function isClipFile({ type = '', name = '' }) {
  return type.startsWith('video/') || CLIP_EXTENSIONS.test(name);
}

// The key as kept, or null when it is too short to be one.
export function pexelsKeyOf(typed) {
  const key = String(typed ?? '').trim();
  return key.length >= KEY_LENGTH ? key : null;
}
