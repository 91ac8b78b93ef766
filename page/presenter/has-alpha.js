// Whether the photo's background is already transparent, judged on a small copy.
import { sourceSize } from '../core/media-cover.js';
import { drawnCanvas } from './canvas.js';
import { fitWithin, mostlyCutOut } from './photo-pixels.js';

const LOOK_SIZE = 200;

export function imageHasAlpha(img) {
  try {
    const { width, height } = sourceSize(img);
    const { w, h } = fitWithin(width, height, LOOK_SIZE);
    return mostlyCutOut(drawnCanvas(img, w, h).pixels());
  } catch {
    return false;
  }
}
