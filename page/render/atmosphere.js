// Depth work fills these in (atmosphere, parallax); until then footage is drawn flat.
export const fxAtmos = () => {};
export const wantsMotion = () => false;
export const drawParallax = () => false;
