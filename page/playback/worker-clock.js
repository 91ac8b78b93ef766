// A clock for long recordings. Page timers are slowed to a crawl in hidden tabs, timers inside a
// worker are not, so the ticks come from a tiny worker (clock-worker.js) that waits for the page's
// answer to each tick before it schedules the next.
import { CLOCK_WORKER_SOURCE } from './clock-worker.js';

function startWorker() {
  const url = URL.createObjectURL(new Blob([CLOCK_WORKER_SOURCE], { type: 'text/javascript' }));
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
