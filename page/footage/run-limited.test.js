import assert from 'node:assert/strict';
import test from 'node:test';
import { runLimited } from './run-limited.js';

// Tasks that each wait for the test to let them end, recording starts and the most running at once.
function gatedTasks(count) {
  const log = { started: [], running: 0, most: 0 };
  const gates = [];
  const tasks = Array.from({ length: count }, (_, i) => async () => {
    log.started.push(i);
    log.running += 1;
    log.most = Math.max(log.most, log.running);
    await new Promise((open) => gates.push(open));
    log.running -= 1;
  });
  // Ends the running tasks one at a time, oldest first, until all have run.
  const drain = async () => {
    while (log.started.length < count || log.running) {
      await new Promise((tick) => setImmediate(tick));
      gates.shift()?.();
    }
  };
  return { tasks, log, drain };
}

test('runLimited keeps to its limit and starts tasks in list order', async () => {
  for (const [count, limit, most] of [[7, 3, 3], [2, 3, 2], [4, 1, 1]]) {
    const { tasks, log, drain } = gatedTasks(count);
    const done = runLimited(tasks, limit);
    await drain();
    await done;
    assert.equal(log.most, most, `${count} tasks, limit ${limit}`);
    assert.deepEqual(log.started, [...Array(count).keys()]);
  }
});

test('runLimited ends at once with no tasks', async () => {
  await runLimited([], 3);
});

test('an escaping failure ends the wait while the other runners carry on', async () => {
  const ran = [];
  let releaseSlow;
  const slow = new Promise((open) => { releaseSlow = open; });
  const tasks = [
    async () => { throw new Error('boom'); },
    async () => { await slow; ran.push('slow'); },
    async () => ran.push('third'),
  ];
  await assert.rejects(runLimited(tasks, 2), /boom/);
  releaseSlow();
  await new Promise((tick) => setImmediate(tick));
  assert.deepEqual(ran, ['slow', 'third']);
});
