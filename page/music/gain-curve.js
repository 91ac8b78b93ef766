// The music's gain over the video as a list of points { t, g }, joined by straight lines: the
// music volume, lowered under the voice's speech runs and faded in and out at the video's ends.
// The live playback and the export both play this one list, so they sound the same.

// The music glides down this long before a run and back up this long after it.
export const DUCK_DOWN = 0.15;
export const DUCK_UP = 0.4;
// Where a fade and a glide overlap their product is curved; it is followed in this many lines.
const CURVE_STEPS = 8;

export const dbToGain = (db) => 10 ** (db / 20);

// The gain at t of a list of points; before the first and after the last it holds.
export function gainAt(points, t) {
  if (!points.length) return 1;
  if (t <= points[0].t) return points[0].g;
  if (t >= points.at(-1).t) return points.at(-1).g;
  let lo = 0;
  let hi = points.length - 1;
  while (hi - lo > 1) {
    const mid = (lo + hi) >> 1;
    if (points[mid].t <= t) lo = mid;
    else hi = mid;
  }
  const a = points[lo];
  const b = points[hi];
  return b.t === a.t ? b.g : a.g + ((b.g - a.g) * (t - a.t)) / (b.t - a.t);
}

// Speech runs joined across gaps shorter than `gap`: the music stays down in short pauses.
function duckedStretches(runs, gap) {
  const stretches = [];
  for (const { s, e } of [...runs].sort((a, b) => a.s - b.s)) {
    const last = stretches.at(-1);
    if (last && s - last.e < gap) last.e = Math.max(last.e, e);
    else stretches.push({ s, e });
  }
  return stretches;
}

// Where the glide up after one stretch (ending at e) meets the glide down before the next
// (starting at s): the lower of the two lines wins.
function meeting(e, s, low) {
  const t = (DUCK_DOWN * e + DUCK_UP * s) / (DUCK_DOWN + DUCK_UP);
  return { t, g: low + ((1 - low) * (t - e)) / DUCK_UP };
}

// The ducking alone, 1 where the music plays full; `low` is the gain under speech.
export function duckPoints(runs, gap, low) {
  const points = [];
  const stretches = duckedStretches(runs, gap);
  stretches.forEach(({ s, e }, i) => {
    const before = stretches[i - 1];
    if (before && s - DUCK_DOWN < before.e + DUCK_UP) points.push(meeting(before.e, s, low));
    else points.push({ t: s - DUCK_DOWN, g: 1 });
    points.push({ t: s, g: low }, { t: e, g: low });
    const next = stretches[i + 1];
    if (!next || next.s - DUCK_DOWN >= e + DUCK_UP) points.push({ t: e + DUCK_UP, g: 1 });
  });
  return points;
}

// Fade-in from 0 and fade-out to 0; when they overlap, the lower line wins.
export function fadePoints(endT, fadeIn, fadeOut) {
  const fin = Math.max(0, fadeIn);
  const fout = Math.max(0, fadeOut);
  const points = [{ t: 0, g: fin > 0 ? 0 : 1 }];
  const outFrom = endT - fout;
  if (fin > 0 && fout > 0 && outFrom < fin) {
    // Rising t/fin meets falling (endT − t)/fout.
    const t = (endT * fin) / (fin + fout);
    points.push({ t, g: t / fin });
  } else {
    if (fin > 0) points.push({ t: fin, g: 1 });
    if (fout > 0) points.push({ t: outFrom, g: 1 });
  }
  points.push({ t: endT, g: fout > 0 ? 0 : 1 });
  return points;
}

// Between two neighbouring corners every curve is one straight line.
const sloped = (points, a, b) => Math.abs(gainAt(points, a) - gainAt(points, b)) > 1e-12;

// settings: { volume (0–1), duck (on/off), duckDb, fadeIn, fadeOut }; runs: the speech runs
// { s, e }; gap: the pause gap in seconds.
export function musicGainPoints({ runs, gap, endT, settings }) {
  const { volume, duck, duckDb, fadeIn, fadeOut } = settings;
  const ducking = duck ? duckPoints(runs, gap, dbToGain(duckDb)) : [];
  const fades = fadePoints(endT, fadeIn, fadeOut);
  const times = [...new Set([...ducking, ...fades].map((p) => p.t).filter((t) => t >= 0 && t <= endT))].sort((a, b) => a - b);
  const at = (t) => ({ t, g: volume * gainAt(fades, t) * (ducking.length ? gainAt(ducking, t) : 1) });
  const points = [];
  times.forEach((t, i) => {
    const prev = times[i - 1];
    if (prev !== undefined && ducking.length && sloped(fades, prev, t) && sloped(ducking, prev, t)) {
      for (let k = 1; k < CURVE_STEPS; k++) points.push(at(prev + ((t - prev) * k) / CURVE_STEPS));
    }
    points.push(at(t));
  });
  return points;
}

// Plays the points on an AudioParam from video time `from`, which is context time `at`.
export function scheduleGain(param, points, from, at) {
  param.cancelScheduledValues(at);
  param.setValueAtTime(gainAt(points, from), at);
  for (const { t, g } of points) {
    if (t > from) param.linearRampToValueAtTime(g, at + (t - from));
  }
}
