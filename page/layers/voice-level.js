// The voice as the layers see it: its loudness at a time and its loudest sample.
import { S } from '../core/state.js';

// The loudness envelope at t, 0 outside the voice.
export function envAt(t) {
  const env = S.env;
  if (!env || !(S.frameSec > 0)) return 0;
  const k = Math.floor(t / S.frameSec);
  return k >= 0 && k < env.length ? env[k] : 0;
}

// Every seventh sample is enough to find the peak, once per voice.
const PEAK_STRIDE = 7;
let peakOf = { pcm: null, peak: 1 };

export function samplePeak(pcm) {
  let peak = 0;
  for (let i = 0; i < pcm.length; i += PEAK_STRIDE) peak = Math.max(peak, Math.abs(pcm[i]));
  return peak || 1;
}

export function pcmPeak() {
  if (!S.pcm) return 1;
  if (peakOf.pcm !== S.pcm) peakOf = { pcm: S.pcm, peak: samplePeak(S.pcm) };
  return peakOf.peak;
}
