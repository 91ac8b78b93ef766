// What the export dialog shows in each of its states, and the words for the encoder in use.

// Which parts are shown: the options, the progress, its stop button, the done part, "Try again"
// and the closing button. A running export offers the stop button and nothing else.
const PARTS = {
  options: { opts: true, prog: false, stop: false, done: false, retry: false, end: false },
  running: { opts: false, prog: true, stop: true, done: false, retry: false, end: false },
  done: { opts: false, prog: true, stop: false, done: true, retry: false, end: true },
  failed: { opts: false, prog: true, stop: false, done: false, retry: true, end: true },
};

export function exportParts(state) {
  return PARTS[state];
}

// The performance record of the export names its encoder settings once it has chosen them.
export function hardwareLabel(perf) {
  if (!perf?.codec) return '';
  return perf.codec.includes('prefer-hardware') ? 'graphics card' : 'processor';
}

export const FAILED_FALLBACK = 'The export stopped.';

export function failureMessage(statusText, err) {
  return statusText || err?.message || FAILED_FALLBACK;
}
