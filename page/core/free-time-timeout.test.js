import assert from 'node:assert/strict';
import { mock, test } from 'node:test';
import { freeTimeTimeout } from './free-time-timeout.js';

// A clock that a test moves by hand, with the timers run by node's mock timers.
function clocked() {
  mock.timers.enable({ apis: ['setTimeout'] });
  let time = 0;
  return {
    now: () => time,
    // `ms` of free time: a step runs every 100 ms.
    pass(ms) {
      for (let i = 0; i < ms / 100; i++) {
        time += 100;
        mock.timers.tick(100);
      }
    },
    // The page's thread held for `ms`: the clock moves, one late step runs afterwards.
    stall(ms) {
      time += ms;
      mock.timers.tick(100);
    },
  };
}

test('the wait ends after its free time, and a stall counts as one late step', (t) => {
  t.after(() => mock.timers.reset());
  const clock = clocked();
  let fired = 0;
  freeTimeTimeout(() => fired++, 2500, clock.now);
  clock.stall(3000);
  clock.pass(2200);
  assert.equal(fired, 0, 'a 3-second stall and 2.2 s of free time are not 2.5 s of waiting');
  clock.pass(200);
  assert.equal(fired, 1);
  clock.pass(1000);
  assert.equal(fired, 1, 'once');
});

test('a stopped wait never fires', (t) => {
  t.after(() => mock.timers.reset());
  const clock = clocked();
  let fired = 0;
  const stop = freeTimeTimeout(() => fired++, 500, clock.now);
  clock.pass(300);
  stop();
  clock.pass(1000);
  assert.equal(fired, 0);
});
