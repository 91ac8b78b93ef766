// Picture data from the forms AI services hand pictures over in.
import { discardEl, makeImage } from '../core/media-elements.js';

const COPY_QUALITY = 0.93;

export function b64Blob(text, type = 'image/png') {
  const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  return new Blob([bytes], { type });
}

// JPEG data of a picture that the page may load but not download: drawn on a canvas and
// exported again.
export async function imgUrlToBlob(address) {
  const img = await makeImage(address, true);
  try {
    const canvas = document.createElement('canvas');
    canvas.width = img.naturalWidth;
    canvas.height = img.naturalHeight;
    canvas.getContext('2d').drawImage(img, 0, 0);
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', COPY_QUALITY));
    if (!blob) throw new Error('could not copy the picture');
    return blob;
  } finally {
    discardEl(img);
  }
}
