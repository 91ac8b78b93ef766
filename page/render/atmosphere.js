// Depth work fills these in (atmosphere, parallax, depth maps); until then footage is drawn flat.
// They take groups of the frame settings: fxAtmos(ctx, W, H, t, atmosphere),
// wantsMotion(item, parallax), drawParallax(ctx, item, scene, p, W, H, weave, parallax).
// queueDepth(item) asks for an item's depth map; pxRelease(item) frees what the item holds.
export const fxAtmos = () => {};
export const wantsMotion = () => false;
export const drawParallax = () => false;
export const queueDepth = () => {};
export const pxRelease = () => {};
