export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Resolves in a moment the page has nothing else to do (between frames), or after `timeoutMs` at
// the latest; where the browser cannot tell, at once.
export function pageIdle(timeoutMs = 1000) {
  if (!globalThis.requestIdleCallback) return Promise.resolve();
  return new Promise((resolve) => requestIdleCallback(() => resolve(), { timeout: timeoutMs }));
}
