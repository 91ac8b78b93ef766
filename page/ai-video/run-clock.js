// The sense of time of an AI video run: the time now, waits that a stop signal cuts short, and
// its loops running side by side. Tests hand the run a virtual clock with the same three.

// Resolves after `ms`, or at once when `signal` is or becomes aborted; no timer outlives it.
export function stoppableSleep(ms, signal) {
  return new Promise((resolve) => {
    if (signal?.aborted) {
      resolve();
      return;
    }
    const done = () => {
      clearTimeout(timer);
      signal?.removeEventListener('abort', done);
      resolve();
    };
    const timer = setTimeout(done, Math.max(0, ms));
    signal?.addEventListener('abort', done);
  });
}

export const realClock = {
  now: () => Date.now(),
  sleep: stoppableSleep,
  together: (tasks) => Promise.all(tasks.map((task) => task())),
};
