// The speech worker and the engine key (model, thread count and device) it has loaded.
import { makeModelWorker } from './model-worker.js';

export let asrWorker = null;
export let asrReadyKey = '';

export function newAsrWorker() {
  asrWorker?.terminate();
  asrReadyKey = '';
  asrWorker = makeModelWorker();
  return asrWorker;
}

export function setAsrReadyKey(key) {
  asrReadyKey = key;
}
