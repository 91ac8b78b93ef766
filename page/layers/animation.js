// How a layer comes in and goes out: its scale, opacity, shift, turn and the share of its text
// shown at a time. A layer too short for both has them at once, and their effects multiply.
import { easeBack, easeOut } from '../captions/easing.js';
import { clamp } from '../core/numbers.js';

const IN_SECONDS = 0.45;
const TYPE_LONGEST = 1.6;
const OUT_SECONDS = 0.35;

// Ease-in-out, for stickers and transitions.
export function edEase(x) {
  const v = clamp(x, 0, 1);
  return v < 0.5 ? 2 * v * v : 1 - (-2 * v + 2) ** 2 / 2;
}

// The typewriter takes at most half the layer's time, so the whole text stays up a while.
export function inDuration(L) {
  return (L.anIn ?? 'pop') === 'type' ? Math.min(TYPE_LONGEST, 0.5 * (L.end - L.start)) : IN_SECONDS;
}

// Offsets dx, dy are fractions of the frame; rot is in degrees.
const IN_EFFECTS = {
  pop: (st, e) => Object.assign(st, { s: 0.25 + 0.75 * easeBack(e), al: Math.min(1, 3 * e) }),
  fade: (st, e, eo) => Object.assign(st, { al: eo }),
  slideUp: (st, e, eo) => Object.assign(st, { dy: 0.1 * (1 - eo), al: eo }),
  slideL: (st, e, eo) => Object.assign(st, { dx: 0.22 * (1 - eo), al: eo }),
  zoom: (st, e, eo) => Object.assign(st, { s: 1.7 - 0.7 * eo, al: eo }),
  spin: (st, e, eo) => Object.assign(st, { rot: -200 * (1 - eo), s: 0.2 + 0.8 * eo, al: Math.min(1, 2 * e) }),
  type: (st, e) => Object.assign(st, { reveal: e }),
};

function applyOut(st, kind, e) {
  if (kind === 'pop') st.s *= 0.3 + 0.7 * e;
  if (kind === 'slideDown') st.dy += 0.1 * (1 - e);
  st.al *= e;
}

export function animState(L, t) {
  const st = { s: 1, al: 1, dx: 0, dy: 0, rot: 0, reveal: 1 };
  const a = t - L.start;
  const b = L.end - t;
  const inFor = inDuration(L);
  const effect = IN_EFFECTS[L.anIn ?? 'pop'];
  if (a < inFor && effect) {
    const e = a / inFor;
    effect(st, e, easeOut(e));
  }
  const out = L.anOut ?? 'fade';
  if (b < OUT_SECONDS && out !== 'none') applyOut(st, out, b / OUT_SECONDS);
  return st;
}
