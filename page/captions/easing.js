// Easing curves of the caption animations; both take and clamp a progress of 0..1.
import { clamp } from '../core/numbers.js';

const C1 = 1.70158;
const C3 = C1 + 1;

export function easeOut(x) {
  return 1 - (1 - clamp(x, 0, 1)) ** 3;
}

// Overshoots above 1 before settling, for the pop of a word.
export function easeBack(x) {
  const u = clamp(x, 0, 1) - 1;
  return 1 + C3 * u ** 3 + C1 * u ** 2;
}
