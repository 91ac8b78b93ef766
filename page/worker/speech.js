// Speech recognition requests: `load` makes the pipeline once per model, thread count and
// device; `run` recognises 16 kHz samples with phrase times.
import { reportProgress, setThreads, useLibrary } from './library.js';
import { asrPrecisions } from './precisions.js';

const RATE = 16000;
let speech = null;

export async function loadSpeech(request) {
  const { model, threads, device, f16 } = request;
  const lib = await useLibrary(request);
  setThreads(lib, threads);
  const key = [model, threads || 1, device].join('|');
  if (speech?.key === key) return;
  const pipe = await lib.pipeline('automatic-speech-recognition', model, {
    device,
    dtype: asrPrecisions(device, f16),
    progress_callback: reportProgress,
  });
  if (device === 'webgpu') {
    // A broken graphics driver fails here, on a second of silence, not in the middle of a video.
    self.postMessage({ type: 'dl', status: 'warmup' });
    await pipe(new Float32Array(RATE));
  }
  speech = { key, pipe };
}

const timeOrNone = (t) => (Number.isFinite(t) ? t : null);

export async function runSpeech({ id, audio, language }) {
  if (!speech) throw new Error('the speech model is not loaded');
  const options = { return_timestamps: true, chunk_length_s: 30 };
  if (language) Object.assign(options, { language, task: 'transcribe' });
  const out = await speech.pipe(audio, options);
  const chunks = (out?.chunks ?? []).map((chunk) => ({
    t: [timeOrNone(chunk.timestamp?.[0]), timeOrNone(chunk.timestamp?.[1])],
    text: chunk.text ?? '',
  }));
  return { type: 'result', id, text: out?.text ?? '', chunks };
}
