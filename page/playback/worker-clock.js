// A clock for long recordings. Page timers are slowed to a crawl in hidden tabs, timers inside a
// worker are not, so the ticks come from a tiny worker. The worker waits for the page's "ack"
// before it schedules the next tick: a slow frame delays the next tick instead of piling ticks up.
const CLOCK_WORKER = `
let ms = 0, last = 0, pending = null, on = false;
function tick() {
  pending = null;
  last = performance.now();
  postMessage('tick');
}
onmessage = (e) => {
  if (typeof e.data === 'number') {
    ms = e.data;
    clearTimeout(pending);
    pending = null;
    on = ms > 0;
    if (on) tick();
  } else if (e.data === 'ack' && on && pending === null) {
    pending = setTimeout(tick, Math.max(0, ms - (performance.now() - last)));
  }
};
`;

function startWorker() {
  const url = URL.createObjectURL(new Blob([CLOCK_WORKER], { type: 'text/javascript' }));
  try {
    return new Worker(url);
  } finally {
    URL.revokeObjectURL(url);
  }
}

// Returns { stop() }. `fn` may be async; a tick arriving while it still runs is dropped.
export function workerClock(ms, fn) {
  let running = false;
  let stopped = false;
  const guarded = async () => {
    if (running || stopped) return;
    running = true;
    try {
      await fn();
    } finally {
      running = false;
    }
  };

  let worker = null;
  try {
    worker = startWorker();
  } catch {
    const timer = setInterval(guarded, ms);
    return { stop: () => { stopped = true; clearInterval(timer); } };
  }
  worker.onmessage = async () => {
    try {
      await guarded();
    } finally {
      if (!stopped) worker.postMessage('ack');
    }
  };
  worker.postMessage(ms);
  return {
    stop: () => {
      stopped = true;
      worker.postMessage(0);
      worker.terminate();
    },
  };
}
