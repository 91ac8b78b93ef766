// How long a model worker may stay silent on each request before the page gives up on it, in ms.
// Progress messages count as signs of life, so only a stuck worker runs into these.
const IDLE_MS = Object.freeze({
  load: 180000,
  run: 240000,
  loadDepth: 180000,
  depth: 120000,
  loadMatte: 240000,
  matte: 180000,
});

// Tests set `ms` to a short time so that a stuck worker is noticed quickly; the page never does.
export const idleOverride = { ms: null };

export function idleFor(type) {
  return idleOverride.ms ?? IDLE_MS[type];
}
