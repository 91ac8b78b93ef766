// Model workers are started from the worker source the page carries as text, so the page needs
// no second file beside it.
import { $ } from '../core/dom.js';

export const WORKER_SRC = $('workerSrc')?.textContent ?? '';

export function makeModelWorker() {
  const url = URL.createObjectURL(new Blob([WORKER_SRC], { type: 'text/javascript' }));
  try {
    return new Worker(url, { type: 'module' });
  } finally {
    // The worker holds on to its source once created.
    URL.revokeObjectURL(url);
  }
}
