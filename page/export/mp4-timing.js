// Sample times of one track in its own ticks: durations, composition offsets and length.

export function timing(track) {
  const ts = track.timescale;
  const samples = track.samples;
  const n = samples.length;
  const ticks = (us) => Math.round((us * ts) / 1e6);

  const pts = new Float64Array(n);
  for (let i = 0; i < n; i++) pts[i] = ticks(samples[i].pts);
  // Samples arrive in decode order; their decode times are the presentation times in rising order.
  const dts = Float64Array.from(pts).sort();

  const durations = new Float64Array(n);
  for (let i = 0; i + 1 < n; i++) durations[i] = Math.max(1, dts[i + 1] - dts[i]);
  if (n) {
    const own = ticks(samples[n - 1].dur);
    const fallback = n > 1 ? durations[n - 2] : Math.round(ts / 30);
    durations[n - 1] = own === 0 ? fallback : Math.max(1, own);
  }

  let shift = 0;
  for (let i = 0; i < n; i++) shift = Math.max(shift, dts[i] - pts[i]);
  const offsets = new Float64Array(n);
  for (let i = 0; i < n; i++) offsets[i] = pts[i] - dts[i] + shift;

  const total = n ? dts[n - 1] - dts[0] + durations[n - 1] : 0;
  return { durations, offsets, total };
}

// Consecutive equal values as [count, value] pairs.
export function runs(values) {
  const out = [];
  for (const value of values) {
    const last = out[out.length - 1];
    if (last && last[1] === value) last[0]++;
    else out.push([1, value]);
  }
  return out;
}
