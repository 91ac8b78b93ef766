// Model workers are started from the worker source the page carries as text, so the page needs
// no second file beside it. The text is read when the first worker starts, not when this module
// loads.
import { $ } from '../core/dom.js';

let workerSource = null;

export function makeModelWorker() {
  workerSource ??= $('workerSrc')?.textContent ?? '';
  const url = URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' }));
  try {
    return new Worker(url, { type: 'module' });
  } finally {
    // The worker holds on to its source once created.
    URL.revokeObjectURL(url);
  }
}
