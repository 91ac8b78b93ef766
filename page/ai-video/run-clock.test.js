import assert from 'node:assert/strict';
import { test } from 'node:test';
import { stoppableSleep } from './run-clock.js';

// Node keeps a process alive for every pending timer; a sleep cut short must leave none.
const pendingTimers = () => process.getActiveResourcesInfo().filter((kind) => kind === 'Timeout').length;

test('a stop cuts a long sleep short and leaves no timer behind', async () => {
  const stop = new AbortController();
  const before = pendingTimers();
  const sleeping = stoppableSleep(3_600_000, stop.signal);
  assert.equal(pendingTimers(), before + 1);
  stop.abort();
  await sleeping;
  assert.equal(pendingTimers(), before);
});

test('a sleep asked for after the stop ends at once', async () => {
  const stop = new AbortController();
  stop.abort();
  const before = pendingTimers();
  await stoppableSleep(3_600_000, stop.signal);
  assert.equal(pendingTimers(), before);
});

test('without a stop the sleep ends when its time is up', async (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  let woke = false;
  const sleeping = stoppableSleep(62_000).then(() => { woke = true; });
  t.mock.timers.tick(61_999);
  await Promise.resolve();
  assert.equal(woke, false);
  t.mock.timers.tick(1);
  await sleeping;
  assert.equal(woke, true);
});
