// Grades, colour sliders, retro effects and noise. Looks work fills these in; until then they leave the frame alone.
// Each takes the `looks` group of the frame settings: gradeFilter(looks), colourFilter(looks),
// applyRetro(ctx, W, H, t, looks), fxNoise(ctx, W, H, looks).
export const GRADES = {};
export const gradeFilter = () => 'none';
export const colourFilter = () => '';
export const combineFilter = (a, b) => [a, b].filter((f) => f && f !== 'none').join(' ') || 'none';
export const applyRetro = () => {};
export const fxNoise = () => {};
