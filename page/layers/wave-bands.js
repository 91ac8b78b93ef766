// Band levels of the voice at a time, for the wave layers: the spectrum's shape in log-spaced
// bands from a Hann-weighted window (Goertzel filters), scaled by the loudness, so the wave follows
// the voice and falls silent in pauses.
import { clamp } from '../core/numbers.js';
import { S } from '../core/state.js';
import { WAVE_N } from './tables.js';
import { envAt } from './voice-level.js';

const LOWEST_HZ = 90;
const HIGHEST_HZ = 3800;
const DEFAULT_RATE = 16000;
// Seconds either side of t whose loudness is averaged in.
const LOUDNESS_SPREAD = 0.02;
// One memo entry per band count and 1/120 s.
const MEMO_STEPS = 120;

const HANN = Float64Array.from({ length: WAVE_N }, (_, i) => 0.5 - 0.5 * Math.cos((2 * Math.PI * i) / (WAVE_N - 1)));

export function bandFrequency(k, n) {
  return LOWEST_HZ * (HIGHEST_HZ / LOWEST_HZ) ** (k / Math.max(1, n - 1));
}

// The magnitude of each of n bands in the window around t.
export function bandMagnitudes(pcm, rate, t, n) {
  const from = Math.floor(t * rate) - WAVE_N / 2;
  const x = HANN.map((w, i) => w * (pcm[from + i] ?? 0));
  return Array.from({ length: n }, (_, k) => {
    const c = 2 * Math.cos((2 * Math.PI * bandFrequency(k, n)) / rate);
    let s1 = 0;
    let s2 = 0;
    for (const v of x) {
      const s0 = v + c * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    return Math.sqrt(Math.max(0, s1 * s1 + s2 * s2 - c * s1 * s2));
  });
}

// Levels 0…1: loudness `amp` times a mix of the spectrum's shape and a slow wobble.
export function bandLevels(magnitudes, amp, t) {
  const largest = Math.max(0, ...magnitudes);
  return magnitudes.map((m, k) => {
    const shape = largest > 0 ? (m / largest) ** 0.7 : 0;
    const wobble = 0.75 + 0.25 * Math.sin(9 * t + 1.7 * k);
    return amp * (0.3 * wobble + 0.7 * shape);
  });
}

export function loudnessAt(t) {
  const mean = (envAt(t - LOUDNESS_SPREAD) + envAt(t) + envAt(t + LOUDNESS_SPREAD)) / 3;
  return clamp(mean, 0, 1) ** 0.6;
}

let memo = { key: '', pcm: null, env: null, levels: [] };

export function waveBands(t, n) {
  if (!S.pcm) return Array(n).fill(0);
  const key = `${n} ${Math.round(t * MEMO_STEPS)}`;
  if (memo.key === key && memo.pcm === S.pcm && memo.env === S.env) return memo.levels;
  const levels = bandLevels(bandMagnitudes(S.pcm, S.pcmRate || DEFAULT_RATE, t, n), loudnessAt(t), t);
  memo = { key, pcm: S.pcm, env: S.env, levels };
  return levels;
}
