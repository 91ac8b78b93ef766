import assert from 'node:assert/strict';
import { test } from 'node:test';
import { clockWorker } from './clock-worker.js';

// Runs the worker's program on a fake clock. The page answers each tick `handleMs(k)` ms after
// the k-th tick (never when it gives null); `messages` are further [time, message] sent to the
// worker. Returns the times of the ticks up to `until`.
function ticksOf({ handleMs, messages = [], until }) {
  let time = 0;
  let nextId = 1;
  const timers = new Map();
  const ticks = [];
  const later = (at, fn) => {
    timers.set(nextId, { at, fn });
    return nextId++;
  };
  const scope = {
    setTimeout: (fn, ms) => later(time + ms, fn),
    clearTimeout: (id) => timers.delete(id),
    postMessage: () => {
      const k = ticks.push(time) - 1;
      const handling = handleMs(k);
      if (handling !== null) later(time + handling, () => scope.onmessage({ data: 'ack' }));
    },
  };
  clockWorker(scope, () => time);
  for (const [at, data] of messages) later(at, () => scope.onmessage({ data }));
  for (;;) {
    const [id, next] = [...timers].reduce((a, b) => (b[1].at < a[1].at ? b : a), [0, { at: Infinity }]);
    if (next.at > until) return ticks;
    timers.delete(id);
    time = next.at;
    next.fn();
  }
}

const quick = () => 2;

const CASES = [
  ['quick frames keep the pace of the interval',
    { handleMs: quick, messages: [[0, 10]], until: 45 }, [0, 10, 20, 30, 40]],
  ['a slow frame delays the next tick instead of piling ticks up',
    { handleMs: () => 25, messages: [[0, 10]], until: 80 }, [0, 25, 50, 75]],
  ['after one slow frame the next tick comes at once, then the pace returns',
    { handleMs: (k) => (k === 0 ? 25 : 2), messages: [[0, 10]], until: 50 }, [0, 25, 35, 45]],
  ['no tick follows one the page has not answered',
    { handleMs: () => null, messages: [[0, 10]], until: 1000 }, [0]],
  ['an extra answer while a tick is scheduled does not schedule a second one',
    { handleMs: quick, messages: [[0, 10], [5, 'ack'], [6, 'ack']], until: 25 }, [0, 10, 20]],
  ['0 stops the clock: the scheduled tick is dropped and a late answer schedules nothing',
    { handleMs: () => 7, messages: [[0, 10], [15, 0]], until: 1000 }, [0, 10]],
  ['a new interval ticks at once and goes on at its own pace',
    { handleMs: quick, messages: [[0, 10], [15, 50]], until: 120 }, [0, 10, 15, 65, 115]],
  ['nothing ticks before an interval is set',
    { handleMs: quick, messages: [], until: 1000 }, []],
];

test('the clock worker', async (t) => {
  for (const [name, run, ticks] of CASES) {
    await t.test(name, () => assert.deepEqual(ticksOf(run), ticks));
  }
});
