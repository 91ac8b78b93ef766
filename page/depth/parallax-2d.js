// The 3D camera without a graphics card: where WebGL runs in software one textured pass costs
// several flat drawings of the frame, while working the camera backwards on a coarse grid and
// reading the picture's pixels directly costs about one. The pass has no more pixels than the
// picture shows.
import { sourceSize } from '../core/media-cover.js';
import { passKey, samePass, settledCamera } from './pass-key.js';
import { RecentlyUsed } from './recently-used.js';
import { sourceGrid } from './source-grid.js';
import { warpPixels } from './warp-pixels.js';

// Pass pixels between grid points: the camera is worked out exactly there and evenly between. At 16
// the grid search costs a quarter of what it did at 8 and the pixel loop sets up half the spans,
// while frames move by well under a level of 255 on average (a depth edge blends over 16 pass
// pixels instead of 8).
const GRID_STEP = 16;
// Pictures whose pixels are kept: the two scenes of a transition and one more.
const KEPT = 3;
// Pass sizes whose work canvas is kept: scenes are sized by their own least zoom, so the two scenes
// of a transition may differ, and neither should make the other's canvas anew every frame.
const SIZES_KEPT = 2;

const kept = [];
const passes = new RecentlyUsed(0, SIZES_KEPT, () => {});

// The picture's pixels as 32-bit words, read once while it is among the recently drawn.
function picturePixels(el) {
  const at = kept.findIndex((entry) => entry.el === el);
  if (at >= 0) {
    const [entry] = kept.splice(at, 1);
    kept.unshift(entry);
    return entry;
  }
  const { width, height } = sourceSize(el);
  const reader = Object.assign(document.createElement('canvas'), { width, height }).getContext('2d', { willReadFrequently: true });
  reader.drawImage(el, 0, 0);
  const words = new Uint32Array(reader.getImageData(0, 0, width, height).data.buffer);
  const entry = { el, words, width, height };
  kept.unshift(entry);
  kept.length = Math.min(kept.length, KEPT);
  return entry;
}

// A w×h work canvas and its pixels.
function newPass(w, h) {
  const canvas = Object.assign(document.createElement('canvas'), { width: w, height: h });
  const image = new ImageData(w, h);
  return { value: { canvas, image, words: new Uint32Array(image.data.buffer), key: null }, bytes: w * h * 4 };
}

// Draws the camera pass of `item` into a w×h work canvas and gives that canvas. `camera` is
// { zoom, ox, oy }, `scale` the cover share of the picture shown. A pass whose key is unchanged
// since the last one of its size is given again as it stands.
export function drawPass2d(item, w, h, camera, scale) {
  const settled = settledCamera(camera, scale, w, h);
  const key = passKey(item, w, h, settled, scale);
  const pass = passes.use(`${w}×${h}`, () => newPass(w, h));
  if (samePass(pass.key, key)) return pass.canvas;
  const picture = picturePixels(item.el);
  const grid = sourceGrid(item.depth, settled, scale, w, h, GRID_STEP);
  warpPixels(picture.words, picture.width, picture.height, grid, pass.words, w, h);
  pass.canvas.getContext('2d').putImageData(pass.image, 0, 0);
  pass.key = key;
  return pass.canvas;
}
