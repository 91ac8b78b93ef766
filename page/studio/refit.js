// Re-fitting the layers when the frame turns from wide to tall or back: widths follow the frame,
// presenters take their place for the new shape, circle waves follow the presenter.
import { clamp } from '../core/numbers.js';

export const TALL_WIDTH_FACTOR = 1.9;
const MIN_W = 0.03;
const MAX_W = 1.2;
const WAVE_OVER_PRESENTER = 1.45;

export const isTall = ([W, H]) => H > W;

export function refitWidth(w, nowTall) {
  return clamp(nowTall ? w * TALL_WIDTH_FACTOR : w / TALL_WIDTH_FACTOR, MIN_W, MAX_W);
}

// Changes the layers in place; `presDefaults(shape, side)` is a presenter's place on the new frame.
// Returns whether anything was re-fitted (only a change between tall and not tall re-fits).
export function refitLayers(layers, oldSize, newSize, presDefaults) {
  const nowTall = isTall(newSize);
  if (isTall(oldSize) === nowTall) return false;
  for (const L of layers) {
    if (L.type === 'presenter') Object.assign(L, presDefaults(L.shape, L.x < 0.5 ? 'left' : 'right'));
    else L.w = refitWidth(L.w, nowTall);
  }
  const presenter = layers.find((L) => L.type === 'presenter');
  if (presenter) {
    for (const L of layers) {
      if (L.type === 'wave' && L.style === 'circle') {
        Object.assign(L, { x: presenter.x, y: presenter.y, w: WAVE_OVER_PRESENTER * presenter.w });
      }
    }
  }
  return true;
}
