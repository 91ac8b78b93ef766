// How a style or niche card moves, like a finished video's still picture: a push in and out over
// nine seconds with a slow drift of its focus, each card k a little out of step with the others.

export const PUSH_PERIOD = 9;
// Niche cards show five caption strips, each with a different word highlighted.
export const CAPTION_STRIPS = 5;

// t: seconds since the cards started. → { phase, zoom, fx, fy } for a cover fit.
export function cardMotion(t, k) {
  const phase = (((t + 1.3 * k) % PUSH_PERIOD) + PUSH_PERIOD) % PUSH_PERIOD / PUSH_PERIOD;
  const push = 0.5 - 0.5 * Math.cos(2 * Math.PI * phase);
  return {
    phase,
    zoom: 1.03 + 0.11 * push,
    fx: 0.5 + 0.12 * Math.sin(0.35 * (t + k)),
    fy: 0.5 + 0.08 * Math.cos(0.27 * (t + k)),
  };
}

// The caption strip a niche card shows: the highlighted word walks along about twice a second.
export function stripIndex(t, k) {
  return Math.floor((2.2 * t + k) % CAPTION_STRIPS);
}
