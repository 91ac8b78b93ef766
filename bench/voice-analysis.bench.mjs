// Voice analysis: the envelope and speech runs of one hour of 16 kHz audio, against the floor of
// a plain pass that only sums the squares of the same samples, measured in the same run; and
// align() for an hour of transcript.
//   node bench/voice-analysis.bench.mjs [--minutes 60] [--reps 10]
import { align } from '../page/voice/align.js';
import { envelope } from '../page/voice/envelope.js';
import { analysisSettings, speechRuns } from '../page/voice/speech-runs.js';
import { numberOption } from './options.mjs';

const MINUTES = numberOption('minutes', 60);
const REPS = numberOption('reps', 10);
const RATE = 16000;
const WORDS_PER_MINUTE = 150;

// Speech-like audio: a tone whose loudness follows words and pauses of a few hundred ms.
function voice(seconds) {
  const pcm = new Float32Array(seconds * RATE);
  let seed = 7;
  const random = () => ((seed = (seed * 1103515245 + 12345) >>> 0) / 2 ** 32);
  for (let i = 0; i < pcm.length; ) {
    const talk = Math.round((0.3 + random() * 2.5) * RATE);
    const pause = Math.round((0.15 + random() * 0.6) * RATE);
    const level = 0.2 + random() * 0.7;
    for (let k = 0; k < talk && i < pcm.length; k++, i++) pcm[i] = level * Math.sin(i * 0.07) * (0.6 + 0.4 * Math.sin(i * 0.0009));
    for (let k = 0; k < pause && i < pcm.length; k++, i++) pcm[i] = (random() - 0.5) * 0.004;
  }
  return pcm;
}

function sumOfSquares(pcm) {
  let sum = 0;
  for (let i = 0; i < pcm.length; i++) sum += pcm[i] * pcm[i];
  return sum;
}

const WORDS = 'so the thing about this story is that nobody expected it, and when it finally happened everyone was surprised because'.split(' ');

// About one phrase every few seconds, covering the whole voice.
function transcript(seconds) {
  const segments = [];
  const perSegment = 15;
  const segmentSeconds = (perSegment / WORDS_PER_MINUTE) * 60;
  for (let start = 0, n = 0; start + segmentSeconds <= seconds; start += segmentSeconds) {
    const words = Array.from({ length: perSegment }, () => WORDS[n++ % WORDS.length]);
    segments.push({ start, end: start + segmentSeconds, text: `${words.join(' ')}.` });
  }
  return segments;
}

function best(run) {
  let fastest = Infinity;
  let result;
  for (let r = 0; r < REPS; r++) {
    const t0 = process.hrtime.bigint();
    result = run();
    fastest = Math.min(fastest, Number(process.hrtime.bigint() - t0) / 1e6);
  }
  return { ms: fastest, result };
}

const seconds = MINUTES * 60;
const pcm = voice(seconds);
const settings = analysisSettings(8, 300);

const floor = best(() => sumOfSquares(pcm));
const analysis = best(() => {
  const { env, frameSec } = envelope(pcm, RATE);
  return { env, frameSec, runs: speechRuns(env, frameSec, settings) };
});
const { env, runs } = analysis.result;
const segments = transcript(seconds);
const words = segments.reduce((n, s) => n + s.text.split(' ').length, 0);
const aligned = best(() => align({ env, duration: seconds, transcript: segments, runs }, 32));

const ms = (v) => `${v.toFixed(1)} ms`;
console.log(`voice: ${MINUTES} min at ${RATE} Hz = ${pcm.length} samples; best of ${REPS}`);
console.log(`floor (sum of squares):   ${ms(floor.ms)}`);
console.log(`envelope + speech runs:   ${ms(analysis.ms)}  = ${(analysis.ms / floor.ms).toFixed(2)} × floor (target ≤ 3)  [${env.length} frames, ${runs.length} runs]`);
const alignBudget = Math.max(floor.ms / 10, 50);
console.log(`align ${words} words:      ${ms(aligned.ms)}  = ${(aligned.ms / floor.ms).toFixed(3)} × floor (target ≤ ${ms(alignBudget)})  [${aligned.result.length} captions]`);
