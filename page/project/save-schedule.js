// When to save: `delayMs` after the last change, never two saves at once, and a change made while a
// save runs brings one more save after it. A failed save waits for the next change.
export const SAVE_DELAY_MS = 2000;

const pageTimers = { set: (fn, ms) => setTimeout(fn, ms), clear: (handle) => clearTimeout(handle) };

// `timers`: { set(fn, ms), clear(handle) }, the page's own unless a test's clock.
export function saveSchedule(save, { delayMs = SAVE_DELAY_MS, timers = pageTimers } = {}) {
  let timer = null;
  let running = null;
  let again = false;

  function schedule() {
    if (timer !== null) timers.clear(timer);
    timer = timers.set(run, delayMs);
  }

  function run() {
    timer = null;
    again = false;
    running = Promise.resolve()
      .then(save)
      .catch(() => {})
      .finally(() => {
        running = null;
        if (again) schedule();
      });
    return running;
  }

  return {
    changed() {
      if (running) again = true;
      else schedule();
    },
    // Saves at once what waits to be saved (before the page leaves its project); answers when done.
    async flush() {
      if (running) await running;
      if (timer === null) return;
      timers.clear(timer);
      await run();
    },
    // Drops a waiting save: the page is about to hold another project.
    cancel() {
      if (timer !== null) timers.clear(timer);
      timer = null;
      again = false;
    },
    get pending() {
      return timer !== null || running !== null;
    },
  };
}
