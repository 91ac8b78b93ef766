// What a transition does to each scene at progress p, as plain numbers: drawing follows the plan.
// A scene's part: { alpha, dx, dy, scale, turn (degrees), blur (px), clip } — moves in frame
// pixels, scale and turn about the centre; clip null, { rect: [x, y, w, h] } or { circle: r }.
// `a` is the outgoing scene, `b` the incoming one (null: not drawn); `cover` a colour laid over
// the whole frame (a fill style); `glitch` the glitch look with its red bar.
import { edEase } from '../layers/animation.js';

const WHOLE = { alpha: 1, dx: 0, dy: 0, scale: 1, turn: 0, blur: 0, clip: null };
const part = (changes = {}) => ({ ...WHOLE, ...changes });

// Blur lengths are written with one decimal.
const px = (n) => Math.round(n * 10) / 10;

// The whip's swing: ease-in-out on p.
export function whipProgress(p) {
  return p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) ** 2;
}

const PLANS = {
  zoom: (p, e, W) => ({
    a: part({ scale: 1 + 0.6 * e, blur: e > 0.2 ? px(e * 0.006 * W) : 0 }),
    b: part({ scale: 1.35 - 0.35 * e, alpha: e }),
  }),
  slideL: (p, e, W) => ({ a: part({ dx: -e * W }), b: part({ dx: (1 - e) * W }) }),
  slideU: (p, e, W, H) => ({ a: part({ dy: -e * H }), b: part({ dy: (1 - e) * H }) }),
  whip: (p, e, W) => {
    const q = whipProgress(p);
    const blur = px(Math.sin(Math.PI * p) * 0.012 * W);
    return { a: part({ dx: -q * W, blur }), b: part({ dx: (1 - q) * W, blur }) };
  },
  flash: (p) => halves(p, peak('255,255,255', p)),
  dipBlack: (p) => halves(p, peak('0,0,0', p)),
  glitch: (p) => ({ ...halves(p, null), glitch: p > 0.15 && p < 0.85 }),
  wipe: (p, e, W, H) => ({ a: part(), b: part({ clip: { rect: [0, 0, e * W, H] } }) }),
  circle: (p, e, W, H) => ({ a: part(), b: part({ clip: { circle: (e * Math.hypot(W, H)) / 2 } }) }),
  blur: (p, e, W) => {
    const blur = px(Math.sin(Math.PI * p) * 0.01 * W);
    return { a: part({ blur }), b: part({ blur, alpha: e }) };
  },
  spin: (p, e) => ({
    a: part({ turn: e * 90, scale: 1 + e, alpha: 1 - e }),
    b: part({ turn: (e - 1) * 90, scale: 0.5 + 0.5 * e, alpha: e }),
  }),
};

// A colour over the whole frame, strongest at the middle of the transition.
const peak = (rgb, p) => `rgba(${rgb},${(1 - Math.abs(2 * p - 1)).toFixed(3)})`;

// One scene alone: the outgoing before the middle, the incoming from it on.
function halves(p, cover) {
  return p < 0.5 ? { a: part(), b: null, cover } : { a: null, b: part(), cover };
}

export function transitionPlan(id, p, W, H) {
  const plan = PLANS[id]?.(p, edEase(p), W, H) ?? { a: part(), b: part({ alpha: p }) };
  return { cover: null, glitch: false, ...plan };
}
