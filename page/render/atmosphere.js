// What the frame draws with the depth work: the atmosphere, and pictures moved by the 3D camera.
// They take groups of the frame settings: fxAtmos(ctx, W, H, t, atmosphere),
// wantsMotion(item, parallax), drawParallax(ctx, item, scene, p, W, H, weave, parallax).
// queueDepth(item) asks for an item's depth map; pxRelease(item) frees what the item holds.
export { fxAtmos } from '../atmosphere/atmosphere-draw.js';
export { queueDepth } from '../depth/depth-queue.js';
export { drawParallax } from '../depth/parallax.js';
export { pxRelease } from '../depth/parallax-gl.js';
export { wantsMotion } from '../depth/wants-motion.js';
