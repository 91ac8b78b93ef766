import assert from 'node:assert/strict';
import { test } from 'node:test';
import { saveSchedule } from './save-schedule.js';

// A clock the test moves by hand; saves finish when the test says so.
function world() {
  let now = 0;
  let timers = [];
  const log = [];
  const open = [];
  let inFlight = 0;
  let most = 0;
  const schedule = saveSchedule(
    () => {
      inFlight += 1;
      most = Math.max(most, inFlight);
      log.push(now);
      return new Promise((resolve, reject) => open.push({ resolve, reject })).finally(() => { inFlight -= 1; });
    },
    {
      delayMs: 2000,
      timers: {
        set: (fn, ms) => {
          const t = { fn, at: now + ms };
          timers.push(t);
          return t;
        },
        clear: (t) => { timers = timers.filter((x) => x !== t); },
      },
    },
  );
  const settle = () => new Promise((r) => setImmediate(r));
  return {
    schedule,
    log,
    most: () => most,
    async advance(ms) {
      const end = now + ms;
      for (;;) {
        const due = timers.filter((t) => t.at <= end).sort((a, b) => a.at - b.at)[0];
        if (!due) break;
        timers = timers.filter((t) => t !== due);
        now = due.at;
        due.fn();
        await settle();
      }
      now = end;
    },
    async finish(fail = false) {
      const s = open.shift();
      if (fail) s.reject(new Error('refused'));
      else s.resolve();
      await settle();
    },
  };
}

test('saves 2 s after the last of a burst of changes, once', async () => {
  const w = world();
  for (let i = 0; i < 5; i++) {
    w.schedule.changed();
    await w.advance(500);
  }
  await w.advance(1499);
  assert.deepEqual(w.log, []);
  await w.advance(1);
  assert.deepEqual(w.log, [4000]);
  await w.finish();
  await w.advance(10_000);
  assert.deepEqual(w.log, [4000]);
  assert.equal(w.schedule.pending, false);
});

test('a change during a save brings one more save after it, never two at once', async () => {
  const w = world();
  w.schedule.changed();
  await w.advance(2000);
  w.schedule.changed();
  w.schedule.changed();
  await w.advance(5000);
  assert.deepEqual(w.log, [2000]);
  await w.finish();
  await w.advance(1999);
  assert.deepEqual(w.log, [2000]);
  await w.advance(1);
  assert.deepEqual(w.log, [2000, 9000]);
  await w.finish();
  assert.equal(w.most(), 1);
});

test('a failed save waits for the next change', async () => {
  const w = world();
  w.schedule.changed();
  await w.advance(2000);
  await w.finish(true);
  await w.advance(60_000);
  assert.deepEqual(w.log, [2000]);
  w.schedule.changed();
  await w.advance(2000);
  assert.deepEqual(w.log, [2000, 64_000]);
  await w.finish();
});

test('flush saves what waits at once; cancel drops it', async () => {
  const w = world();
  w.schedule.changed();
  const flushed = w.schedule.flush();
  await new Promise((r) => setImmediate(r));
  assert.deepEqual(w.log, [0]);
  await w.finish();
  await flushed;
  w.schedule.changed();
  w.schedule.cancel();
  await w.advance(10_000);
  assert.deepEqual(w.log, [0]);
  assert.equal(w.schedule.pending, false);
});
