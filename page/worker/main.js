// The model worker. It answers every request so that a caller never waits on silence; the
// speech, depth and cut-out models are added here as the page gains them.
self.addEventListener('message', (e) => {
  const { type, id } = e.data ?? {};
  self.postMessage({ type: 'error', id, message: `unsupported request: ${type}` });
});
