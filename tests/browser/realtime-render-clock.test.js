// The recording's clock: ticks from a worker that waits for each answer, so a slow frame never lets
// ticks pile up or run the frame function twice at once; and the interval timer used when no
// worker can be made keeps the same guard. Both stop for good.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();

// Runs a clock of 10 ms whose function takes 60 ms for about 700 ms, then stops it. Reports how
// many ticks reached the page at most before being answered, the most calls running at once, the
// ticks that found a call still running, and whether anything ran after stop().
const runSlowClock = (page, withWorker) => page.evaluate(async (withWorker) => {
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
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
  const { workerClock } = await import('/playback/worker-clock.js');
  const clock = workerClock(10, async () => {
    seen.calls += 1;
    seen.running += 1;
    seen.overlap = Math.max(seen.overlap, seen.running);
    await sleep(60);
    seen.running -= 1;
  });
  window.Worker = RealWorker;
  await sleep(700);
  clock.stop();
  await sleep(100);
  const callsAtStop = seen.calls;
  await sleep(200);
  return { ...seen, afterStop: seen.calls - callsAtStop };
}, withWorker);

test('the worker clock sends the next tick only after the page answered the last one', async (t) => {
  await suite.open(t, async (page) => {
    const got = await runSlowClock(page, true);
    assert.equal(got.workers, 1);
    assert.equal(got.outstanding, 1, 'ticks waiting at the page');
    assert.equal(got.overlap, 1, 'calls running at once');
    // Every tick that arrived ran the function: none came while a call was still running.
    assert.equal(got.received, got.calls);
    assert.ok(got.calls >= 3, `${got.calls} calls`);
    assert.equal(got.afterStop, 0);
  });
});

test('without workers an interval timer drives the clock, never re-entering a slow call', async (t) => {
  await suite.open(t, async (page) => {
    const got = await runSlowClock(page, false);
    assert.equal(got.overlap, 1, 'calls running at once');
    assert.ok(got.calls >= 3, `${got.calls} calls`);
    assert.equal(got.afterStop, 0);
  });
});
