// Depth work fills these in (atmosphere, parallax); until then footage is drawn flat.
// They take groups of the frame settings: fxAtmos(ctx, W, H, t, atmosphere),
// wantsMotion(item, parallax), drawParallax(ctx, item, scene, p, W, H, weave, parallax).
export const fxAtmos = () => {};
export const wantsMotion = () => false;
export const drawParallax = () => false;
