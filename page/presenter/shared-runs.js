// Work that is done once however many callers ask for it while it runs: each caller gets the
// same result and hears the progress reported from the moment it joined. A finished run is
// forgotten, so the next call starts again.
export function sharedRuns() {
  const runs = new Map();
  return function join(key, start, listener) {
    let run = runs.get(key);
    if (!run) {
      const listeners = new Set();
      const report = (value) => listeners.forEach((heard) => heard(value));
      run = { listeners, promise: null };
      run.promise = Promise.resolve()
        .then(() => start(report))
        .finally(() => runs.delete(key));
      runs.set(key, run);
    }
    if (listener) run.listeners.add(listener);
    return run.promise;
  };
}
