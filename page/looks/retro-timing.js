// When and where the retro effects' moving parts are, as plain numbers of time and frame size.
import { fmtTime } from '../core/format.js';
import { rng } from './rng.js';

const GLITCH_CYCLE = 2.3;
const GLITCH_BURST = 0.24;
const VHS_CRAWL = 7;

function wrap(t, period) {
  const m = t % period;
  return m < 0 ? m + period : m;
}

// The first 0.24 s of every 2.3 s are a burst; the rest is quiet.
export function glitchBurst(t) {
  return wrap(t, GLITCH_CYCLE) <= GLITCH_BURST;
}

// The tracking band crawls from above the frame to below it once every 7 s.
export function vhsBand(t, H) {
  const phase = wrap(t, VHS_CRAWL) / VHS_CRAWL;
  return { y: phase * 1.3 * H - 0.15 * H, h: 0.06 * H };
}

export function vhsCounter(t) {
  return `SP ${fmtTime(t).padStart(5, '0')}`;
}

// The rolling bright bar of the CRT look: its centre.
export function crtBarY(t, H) {
  return (wrap(0.12 * t, 1.2) - 0.1) * H;
}

// The film's scratches change four times a second and are the same for every frame in between.
export function filmScratches(t, W) {
  const r = rng(Math.floor(4 * t) * 7919 + 13);
  const count = Math.floor(3 * r());
  return Array.from({ length: count }, () => {
    const x = r() * W;
    const w = 1 + 2 * r();
    const alpha = 0.18 + 0.3 * r();
    return { x, w, alpha, colour: r() < 0.7 ? '#f3ead8' : '#111' };
  });
}

// A frame's flicker from one random draw: a little darker mostly, now and then warmly lighter.
export function filmFlicker(f) {
  return f < 0.6
    ? `rgba(0,0,0,${(0.13 * f).toFixed(3)})`
    : `rgba(255,236,200,${(0.1 * (f - 0.6)).toFixed(3)})`;
}
