// What each pixel column of the waveform strip shows: the loudest envelope frame it covers, and
// whether its middle lies in speech. Drawn from the envelope, never from the samples.
const WAVE_HEIGHT = 110;
const NARROWEST = 200;

export function waveCanvasSize(displayWidth, ratio) {
  const r = ratio || 1;
  return { width: Math.max(NARROWEST, Math.round(displayWidth * r)), height: Math.round(WAVE_HEIGHT * r) };
}

export function waveColumns(env, runs, frameSec, width) {
  const n = env.length;
  const peak = new Float32Array(width);
  const speech = new Uint8Array(width);
  let run = 0;
  for (let c = 0; c < width; c++) {
    const a = Math.floor((c / width) * n);
    const b = Math.max(a + 1, Math.floor(((c + 1) / width) * n));
    let m = 0;
    for (let k = a; k < Math.min(b, n); k++) if (env[k] > m) m = env[k];
    peak[c] = m;
    const middle = ((a + b) / 2) * frameSec;
    while (run < runs.length && runs[run].e < middle) run++;
    speech[c] = run < runs.length && runs[run].s <= middle ? 1 : 0;
  }
  return { peak, speech };
}

// Pixel column of a time on a strip `width` wide.
export function waveX(t, duration, width) {
  return Math.round((t / duration) * width);
}
