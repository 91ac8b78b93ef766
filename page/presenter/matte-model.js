// The background remover: a model worker of its own, loaded once for the page's life. Callers
// that ask while it loads share the load; a failed load ends its worker and is tried afresh next
// time.
import { asrCall } from '../asr/asr-call.js';
import { downloadTracker } from '../asr/download-progress.js';
import { idleFor } from '../asr/idle-times.js';
import { makeModelWorker } from '../asr/model-worker.js';
import { workerSources } from '../asr/worker-sources.js';
import { sharedRuns } from './shared-runs.js';

const FILE_PAGE = 'needs the app or the website';

let ready = null;
const join = sharedRuns();

// Resolves with the worker that holds the model; `onPct` hears the download in per cent.
export function loadMatteModel(onPct) {
  if (ready) return Promise.resolve(ready);
  return join('matte', startWorker, onPct);
}

async function startWorker(report) {
  if (location.protocol === 'file:') throw new Error(FILE_PAGE);
  const worker = makeModelWorker();
  const sum = downloadTracker();
  const onEvent = (event) => {
    const bytes = sum(event);
    if (bytes) report(Math.round((bytes.loaded / bytes.total) * 100));
  };
  try {
    await asrCall({ type: 'loadMatte', ...(await workerSources()) }, onEvent, idleFor('loadMatte'), worker);
  } catch (error) {
    worker.terminate();
    throw error;
  }
  ready = worker;
  return worker;
}
