// The clock worker's program. It runs inside a worker made from its source text, where timers are
// not slowed down in hidden tabs. It waits for the page's "ack" before it schedules the next
// tick, so a slow frame delays the next tick instead of piling ticks up, and the pace still
// averages `ms`. `scope` is the worker's global scope and `now` its clock (stand-ins in tests).
export function clockWorker(scope, now) {
  let ms = 0;
  let last = 0;
  let pending = null;
  let on = false;
  const tick = () => {
    pending = null;
    last = now();
    scope.postMessage('tick');
  };
  // A number sets the interval (0 stops); "ack" says the page has handled the last tick.
  scope.onmessage = (e) => {
    if (typeof e.data === 'number') {
      ms = e.data;
      scope.clearTimeout(pending);
      pending = null;
      on = ms > 0;
      if (on) tick();
    } else if (e.data === 'ack' && on && pending === null) {
      pending = scope.setTimeout(tick, Math.max(0, ms - (now() - last)));
    }
  };
}

export const CLOCK_WORKER_SOURCE = `(${clockWorker})(self, () => performance.now());`;
