// Where the atmosphere's pieces are at a time t (seconds). Everything comes from fixed seeds, so
// the same t always looks the same. Positions are shares of the frame, 0…1.
import { rng } from '../looks/rng.js';

// The fractional part, also for negative numbers: rising embers never leave the frame.
export function frac(v) {
  return v - Math.floor(v);
}

export const FOG_LAYERS = [
  { speed: 0.012, top: 0.45, height: 0.6, alpha: 0.55 },
  { speed: 0.022, top: 0.62, height: 0.5, alpha: 0.45 },
];

// How far a fog layer has scrolled to the left, in pixels of a frame W wide.
export function fogShift(t, speed, W) {
  return frac(t * speed) * W;
}

// The blobs of the fog texture, 1024×256.
export function fogBlobs() {
  const r = rng(42);
  return Array.from({ length: 70 }, () => ({
    x: 1024 * r(),
    y: 60 + 150 * r(),
    radius: 40 + 120 * r(),
    alpha: Number((0.1 + 0.1 * r()).toFixed(3)),
  }));
}

const PARTICLE_KINDS = {
  dust: { count: 110, grow: 2.2 },
  snow: { count: 160, grow: 3.2 },
  embers: { count: 70, grow: 2.2 },
};

export function isParticleKind(kind) {
  return Object.hasOwn(PARTICLE_KINDS, kind);
}

const seedsByKind = new Map();

// Each particle's start { sx, sy, sp, size (at 1080 px high), ph }, drawn once per kind.
export function particleSeeds(kind) {
  if (!seedsByKind.has(kind)) {
    const { count, grow } = PARTICLE_KINDS[kind];
    seedsByKind.set(kind, Array.from({ length: count }, (_, i) => {
      const r = rng(i * 7919 + 17);
      return { sx: r(), sy: r(), sp: 0.3 + r(), size: 0.8 + r() * grow, ph: 6.28 * r() };
    }));
  }
  return seedsByKind.get(kind);
}

const PATHS = {
  dust: (s, t) => [s.sx + 0.006 * t * s.sp + 0.01 * Math.sin(0.4 * t + s.ph), s.sy + 0.015 * Math.sin(0.3 * t + 1.3 * s.ph) + 0.003 * t * s.sp],
  snow: (s, t) => [s.sx + 0.02 * Math.sin(0.6 * t + s.ph) + 0.01 * t, s.sy + 0.05 * t * s.sp],
  embers: (s, t) => [s.sx + 0.02 * Math.sin(0.8 * t + s.ph), s.sy - 0.05 * t * s.sp],
};

const OPACITY = {
  dust: (tw) => 0.18 + 0.3 * tw,
  snow: (tw) => 0.55 + 0.3 * tw,
  embers: (tw) => 0.35 + 0.6 * tw,
};

// A particle at t: its place, opacity and colour.
export function particleAt(kind, seed, t) {
  const [x, y] = PATHS[kind](seed, t);
  const twinkle = 0.55 + 0.45 * Math.sin(t * (1.5 + 2 * seed.sp) + seed.ph);
  const colour = kind === 'embers' ? (seed.sp > 0.9 ? '#ffd27a' : '#ff7a2a') : '#f4f1ea';
  return { x: frac(x), y: frac(y), alpha: OPACITY[kind](twinkle), colour };
}

let streakSeeds = null;

// The rain's streaks: { sx, sy, speed, length (share of the frame height) }.
export function rainSeeds() {
  streakSeeds ??= Array.from({ length: 220 }, (_, i) => {
    const r = rng(i * 104729 + 3);
    return { sx: r(), sy: r(), speed: 0.8 + 0.8 * r(), length: 0.025 + 0.035 * r() };
  });
  return streakSeeds;
}

// A streak at t, in pixels: from its top end it slants down to the left.
export function streakAt(seed, t, W, H) {
  const x = frac(seed.sx + 0.08 * t) * W;
  const y = frac(seed.sy + 1.1 * t * seed.speed) * H;
  const length = seed.length * H;
  return { x0: x, y0: y, x1: x - 0.18 * length, y1: y + length };
}

// Beam i of the light rays at t, in pixels: the light's source, the beam's far corners, the end
// of its middle line and the opacity at the source.
export function beamAt(i, t, W, H) {
  const ox = 0.15 * W;
  const oy = -0.1 * H;
  const angle = 0.5 + 0.16 * i + 0.04 * Math.sin(0.15 * t + i);
  const half = 0.035 + 0.02 * (i % 2);
  const length = 1.2 * Math.hypot(W, H);
  const point = (a) => [ox + Math.cos(a) * length, oy + Math.sin(a) * length];
  return {
    origin: [ox, oy],
    corners: [point(angle - half), point(angle + half)],
    end: point(angle),
    alpha: Number((0.16 + 0.05 * Math.sin(0.7 * t + i)).toFixed(3)),
  };
}

export const BEAMS = 5;
