// Speech runs: the stretches of the envelope where someone speaks, and the summary shown for them.
import { fmtTime } from '../core/format.js';
import { clamp } from '../core/numbers.js';

const DEFAULT_FLOOR_PCT = 8;
const DEFAULT_GAP_MS = 300;
const HANG_SECONDS = 0.08;
const SHORTEST_RUN = 0.12;

// The typed settings as the analysis uses them: a share of the loudest frame and seconds.
export function analysisSettings(floorPct, gapMs) {
  const pct = Number.isFinite(floorPct) ? floorPct : DEFAULT_FLOOR_PCT;
  const ms = Number.isFinite(gapMs) ? gapMs : DEFAULT_GAP_MS;
  return { floor: clamp(pct, 0.5, 90) / 100, gap: clamp(ms, 20, 5000) / 1000 };
}

// Maximal stretches of speech frames as [first, end) frame pairs; each loud frame keeps the
// next `hang` quiet frames as speech, so word endings are not cut off.
function speechFrames(env, floor, hang) {
  const stretches = [];
  let h = 0;
  let from = -1;
  for (let k = 0; k < env.length; k++) {
    let speech = false;
    if (env[k] > floor) {
      speech = true;
      h = hang;
    } else if (h > 0) {
      speech = true;
      h--;
    }
    if (speech && from < 0) from = k;
    if (!speech && from >= 0) {
      stretches.push([from, k]);
      from = -1;
    }
  }
  if (from >= 0) stretches.push([from, env.length]);
  return stretches;
}

// Frames are compared as whole numbers so a pause of exactly the gap never flips on rounding.
export function speechRuns(env, frameSec, { floor, gap }) {
  const hang = Math.round(HANG_SECONDS / frameSec);
  const merged = [];
  for (const [from, to] of speechFrames(env, floor, hang)) {
    const last = merged.at(-1);
    if (last && (from - last[1]) * frameSec < gap) last[1] = to;
    else merged.push([from, to]);
  }
  return merged
    .filter(([from, to]) => (to - from) * frameSec >= SHORTEST_RUN)
    .map(([from, to]) => ({ s: from * frameSec, e: to * frameSec }));
}

export function speechSummary(runs, duration) {
  const speech = runs.reduce((sum, run) => sum + (run.e - run.s), 0);
  const share = duration > 0 ? speech / duration : 0;
  let kind = 'ok';
  let note = '';
  if (!runs.length) [kind, note] = ['bad', ' No speech found — lower the silence floor.'];
  else if (share > 0.97) [kind, note] = ['warn', ' Almost no pauses found — try raising the silence floor.'];
  else if (share < 0.3) [kind, note] = ['warn', ' Very little speech found — try lowering the silence floor.'];
  const pauses = Math.max(0, runs.length - 1);
  const text = `Speech: ${fmtTime(speech)} of ${fmtTime(duration)} in ${runs.length} phrases, separated by ${pauses} pauses.${note}`;
  return { text, kind };
}
