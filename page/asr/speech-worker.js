// The speech worker, the engine key (model, thread count and device) it has loaded, and where that
// engine and its model came from ({ engine, model } as the worker reports them, null before).
import { makeModelWorker } from './model-worker.js';

export let asrWorker = null;
export let asrReadyKey = '';
export let asrSources = null;

export function newAsrWorker() {
  asrWorker?.terminate();
  asrReadyKey = '';
  asrWorker = makeModelWorker();
  return asrWorker;
}

export function setAsrReadyKey(key) {
  asrReadyKey = key;
}

export function setAsrSources(sources) {
  asrSources = sources ?? null;
}
