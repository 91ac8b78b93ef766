// Sizes and shares for looking at a photo's pixels.

// The size with its longer side at most `longest`, never enlarged.
export function fitWithin(width, height, longest) {
  const scale = Math.min(1, longest / Math.max(width, height));
  return { w: Math.max(1, Math.round(width * scale)), h: Math.max(1, Math.round(height * scale)) };
}

const SEE_THROUGH = 20;
const TRANSPARENT_SHARE = 0.06;

// True when more than 6 % of the pixels are nearly see-through: a photo whose background is
// already gone.
export function mostlyCutOut(rgba) {
  const pixels = rgba.length / 4;
  let clear = 0;
  for (let i = 3; i < rgba.length; i += 4) if (rgba[i] < SEE_THROUGH) clear++;
  return pixels > 0 && clear > TRANSPARENT_SHARE * pixels;
}

// RGBA bytes that are black with the mask's byte as their opacity.
export function alphaFromMask(mask) {
  const rgba = new Uint8ClampedArray(mask.length * 4);
  for (let i = 0; i < mask.length; i++) rgba[4 * i + 3] = mask[i];
  return rgba;
}
