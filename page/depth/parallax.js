// A moving picture in the frame: the camera pass for its scene and progress, drawn at the
// picture's own size and stretched onto the frame. The caller's grade filter and opacity apply.
import { sourceSize } from '../core/media-cover.js';
import { cameraAt, coverScale, passSize } from './camera.js';
import { PX, pxDraw, pxInit } from './parallax-gl.js';

// True when drawn with the 3D camera; false when the picture must be drawn flat instead.
// `parallax` is the frame settings' group { aiMotion, strength }, `weave` the film weave or null.
export function drawParallax(ctx, item, scene, p, W, H, weave, parallax) {
  if (!item.depth || !item.el) return false;
  const { width, height } = sourceSize(item.el);
  if (!(width > 0 && height > 0)) return false;
  const [w, h] = passSize(W, H, width, height);
  if (!pxInit(w, h)) return false;
  const camera = cameraAt(scene.i ?? 0, p, parallax?.strength);
  if (!pxDraw(item, w, h, camera, coverScale(W / H, width / height))) return false;
  ctx.drawImage(PX.canvas, 0, PX.canvas.height - h, w, h, weave?.x ?? 0, weave?.y ?? 0, W, H);
  return true;
}
