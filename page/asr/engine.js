// Starts the speech engine: a speech worker with the current model on the graphics card when it
// works, else on the processor with as many threads as the page may use, else on one thread.
import { val } from '../core/dom.js';
import { asrCall } from './asr-call.js';
import { gpuCheck, gpuFailed } from './gpu.js';
import { idleFor } from './idle-times.js';
import { asrReadyKey, asrWorker, newAsrWorker, setAsrReadyKey, setAsrSources } from './speech-worker.js';
import { workerSources } from './worker-sources.js';

const NO_ENGINE = 'speech engine failed to start';
const ASSUMED_CORES = 4;
const MOST_THREADS = 8;

export function asrModel() {
  const english = val('lang', 'english') === 'english';
  return `Xenova/whisper-${val('asrSize', 'base')}${english ? '.en' : ''}`;
}

// Several threads need a cross-origin isolated page; one core is left for the page itself.
function wasmThreads() {
  if (!globalThis.crossOriginIsolated) return 1;
  return Math.max(1, Math.min(MOST_THREADS, (navigator.hardwareConcurrency || ASSUMED_CORES) - 1));
}

// Answers { model, threads, device } of a ready speech worker.
export async function loadAsr(onDl, noGpu) {
  const model = asrModel();
  const threads = wasmThreads();
  const gpu = noGpu ? null : await gpuCheck();
  const attempts = [];
  if (gpu?.ok) attempts.push({ device: 'webgpu', threads: 1, f16: gpu.f16 });
  if (threads > 1) attempts.push({ device: 'wasm', threads, f16: false });
  attempts.push({ device: 'wasm', threads: 1, f16: false });

  let lastError = null;
  for (const { device, threads: count, f16 } of attempts) {
    const engine = { model, threads: count, device };
    const key = [model, count, device].join('|');
    if (asrWorker && asrReadyKey === key) return engine;
    newAsrWorker();
    try {
      const ready = await asrCall({ type: 'load', model, threads: count, device, f16, ...(await workerSources()) }, onDl, idleFor('load'));
      setAsrReadyKey(key);
      setAsrSources(ready.sources);
      return engine;
    } catch (error) {
      lastError = error;
      if (device === 'webgpu') gpuFailed(error.message);
    }
  }
  throw lastError ?? new Error(NO_ENGINE);
}
