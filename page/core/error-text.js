// What the error bar says about an uncaught error or an unhandled rejection.

// Chromium reports this when a resize handler needs another frame; it is harmless noise.
export function isIgnoredError(message) {
  return String(message ?? '').includes('ResizeObserver loop');
}

export function uncaughtErrorText(message, line) {
  const where = line ? ` (line ${line})` : '';
  return `${message || 'Unknown error'}${where}`;
}

export function rejectionText(reason) {
  return `Unfinished task failed: ${reason?.message || String(reason)}`;
}
