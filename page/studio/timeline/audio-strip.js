// The voice's loudness strip: one bar per column of a strip at most STRIP_MAX_PX wide, shown
// stretched to the timeline's width.
export const STRIP_MAX_PX = 32000;
const STRIP_MIN_PX = 10;
const LOWEST_BAR = 0.03;

export function stripWidth(D, pxs) {
  return Math.min(STRIP_MAX_PX, Math.max(STRIP_MIN_PX, Math.ceil(D * pxs)));
}

// Column i's loudness: the largest envelope value among its frames, each column taking one at least.
export function columnPeak(env, columns, i) {
  const per = env.length / columns;
  const from = Math.floor(i * per);
  const to = Math.max(from + 1, Math.floor((i + 1) * per));
  let peak = LOWEST_BAR;
  for (let f = from; f < to && f < env.length; f++) if (env[f] > peak) peak = env[f];
  return peak;
}
