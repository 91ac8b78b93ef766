// A moving picture in the frame: the camera pass for its scene and progress, drawn with no more
// pixels than the picture shows and stretched onto the frame. The caller's grade filter and
// opacity apply.
import { sourceSize } from '../core/media-cover.js';
import { cameraAt, coverScale, leastZoom, passSize } from './camera.js';
import { cameraPath } from './camera-path.js';
import { drawPass2d } from './parallax-2d.js';
import { PX, pxDraw, pxInit } from './parallax-gl.js';

// The pass as { canvas, y } (its top row on the canvas), or null when it could not be drawn.
function cameraPass(item, w, h, camera, scale) {
  if (cameraPath() === 'canvas') return { canvas: drawPass2d(item, w, h, camera, scale), y: 0 };
  if (!pxInit(w, h) || !pxDraw(item, w, h, camera, scale)) return null;
  return { canvas: PX.canvas, y: PX.canvas.height - h };
}

// True when drawn with the 3D camera; false when the picture must be drawn flat instead.
// `parallax` is the frame settings' group { aiMotion, strength }, `weave` the film weave or null.
export function drawParallax(ctx, item, scene, p, W, H, weave, parallax) {
  if (!item.depth || !item.el) return false;
  const { width, height } = sourceSize(item.el);
  if (!(width > 0 && height > 0)) return false;
  const index = scene.i ?? 0;
  // Sized for this scene's own least zoom: most moves never come near the widest.
  const [w, h] = passSize(W, H, width, height, leastZoom(index));
  const camera = cameraAt(index, p, parallax?.strength);
  const pass = cameraPass(item, w, h, camera, coverScale(W / H, width / height));
  if (!pass) return false;
  ctx.drawImage(pass.canvas, 0, pass.y, w, h, weave?.x ?? 0, weave?.y ?? 0, W, H);
  return true;
}
