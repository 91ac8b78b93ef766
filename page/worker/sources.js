// Where this worker's engine and model files came from, for the diagnostics: the engine "built in"
// (the app's own copy) or "downloaded now"; the model "downloaded now" when the app's model cache
// fetched any of its files for this load, else "cached" (by the app, or by the browser itself).
const fetchedNow = new Set();
let engine = '';
let hub = '';

export function noteEngine(builtIn) {
  engine = builtIn ? 'built in' : 'downloaded now';
}

// The library fetches model files with the worker's own fetch; the cache's answers say where each
// file came from.
export function watchModelCache(address) {
  if (!hub) {
    const plainFetch = self.fetch.bind(self);
    self.fetch = async (input, init) => {
      const answer = await plainFetch(input, init);
      const url = String(input?.url ?? input);
      if (url.startsWith(hub) && answer.headers.get('X-Model-Source') === 'downloaded now') fetchedNow.add(url);
      return answer;
    };
  }
  hub = address;
}

// The sources of the load that just finished; the model's only when it came through the app.
export function loadSources() {
  const sources = { engine, model: hub ? (fetchedNow.size ? 'downloaded now' : 'cached') : '' };
  fetchedNow.clear();
  return sources;
}
