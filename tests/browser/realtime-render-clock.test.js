// The recording's clock in the browser: ticks from a real worker that waits for each answer, so a
// slow frame never lets ticks pile up or run the frame function twice at once; and the interval
// timer used when no worker can be made keeps the same guard. Both stop for good. Instead of
// waiting for a while, each step waits for ticks of a reference interval of the same length: the
// clock would have ticked in that time had it not waited or stopped. (The worker's pacing is
// tested on a fake clock beside its program.)
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();

// Runs a clock of 10 ms whose first call is held open for 5 reference ticks, then lets it tick
// three more times and stops it. Reports how many ticks reached the page while the first call was
// held and at most before being answered, the most calls running at once, and the calls made
// while the reference ticked 5 more times after stop().
const runHeldClock = (page, withWorker) => page.evaluate(async (withWorker) => {
  const MS = 10;
  const seen = { received: 0, acked: 0, outstanding: 0, calls: 0, running: 0, overlap: 0, workers: 0 };
  const RealWorker = window.Worker;
  window.Worker = withWorker
    ? class extends RealWorker {
      constructor(...args) {
        super(...args);
        seen.workers += 1;
      }
      set onmessage(handler) {
        super.onmessage = (e) => {
          seen.received += 1;
          seen.outstanding = Math.max(seen.outstanding, seen.received - seen.acked);
          return handler(e);
        };
      }
      postMessage(message) {
        if (message === 'ack') seen.acked += 1;
        super.postMessage(message);
      }
    }
    : function NoWorkers() { throw new Error('workers are off'); };

  // Resolves after `n` ticks of a plain interval of the clock's length.
  const referenceTicks = (n) => new Promise((resolve) => {
    let left = n;
    const timer = setInterval(() => {
      left -= 1;
      if (left === 0) {
        clearInterval(timer);
        resolve();
      }
    }, MS);
  });
  // Resolves once the clock has made `n` calls.
  const waiters = [];
  const wake = () => waiters.filter((w) => seen.calls >= w.n).forEach((w) => w.resolve());
  const calls = (n) => new Promise((resolve) => {
    waiters.push({ n, resolve });
    wake();
  });

  let openFirst;
  const firstHeld = new Promise((resolve) => { openFirst = resolve; });
  const { workerClock } = await import('/playback/worker-clock.js');
  const clock = workerClock(MS, async () => {
    seen.calls += 1;
    seen.running += 1;
    seen.overlap = Math.max(seen.overlap, seen.running);
    wake();
    if (seen.calls === 1) await firstHeld;
    seen.running -= 1;
  });
  window.Worker = RealWorker;

  await calls(1);
  await referenceTicks(5);
  const whileHeld = { calls: seen.calls, received: seen.received };
  openFirst();
  await calls(4);
  clock.stop();
  const callsAtStop = seen.calls;
  await referenceTicks(5);
  return { ...seen, whileHeld, afterStop: seen.calls - callsAtStop };
}, withWorker);

test('the worker clock sends the next tick only after the page answered the last one', async (t) => {
  await suite.open(t, async (page) => {
    const got = await runHeldClock(page, true);
    assert.equal(got.workers, 1);
    assert.deepEqual(got.whileHeld, { calls: 1, received: 1 }, 'ticks while the first call was held');
    assert.equal(got.outstanding, 1, 'ticks waiting at the page');
    assert.equal(got.overlap, 1, 'calls running at once');
    // Every tick that arrived ran the function: none came while a call was still running.
    assert.equal(got.received, got.calls);
    assert.equal(got.afterStop, 0);
  });
});

test('without workers an interval timer drives the clock, never re-entering a held call', async (t) => {
  await suite.open(t, async (page) => {
    const got = await runHeldClock(page, false);
    assert.equal(got.workers, 0);
    assert.equal(got.whileHeld.calls, 1, 'calls while the first call was held');
    assert.equal(got.overlap, 1, 'calls running at once');
    assert.equal(got.afterStop, 0);
  });
});
