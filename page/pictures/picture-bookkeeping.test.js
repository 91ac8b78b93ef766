import assert from 'node:assert/strict';
import { test } from 'node:test';
import { BUSY_REST_MS, KEY_REST_MS, pictureMade, restService, serviceBusy } from './picture-bookkeeping.js';

const fresh = (fields = {}) => ({ par: 4, coolUntil: 0, fails: 0, made: 0, badUntil: new Map(), ...fields });

test('every sixth picture made widens the painting by one, up to four', () => {
  const ai = fresh({ par: 1, fails: 3 });
  const parAfter = [];
  for (let n = 1; n <= 24; n += 1) {
    pictureMade(ai);
    parAfter.push(ai.par);
  }
  assert.deepEqual(parAfter, [1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4]);
  assert.deepEqual([ai.made, ai.fails], [24, 0]);
});

test('a busy answer narrows the painting, pauses every request and rests the service', () => {
  const now = 1_000_000;
  const keyed = { id: 'agnes', cls: 'keyed' };
  const free = { id: 'poll-flux', cls: 'free' };
  // entry, attempt, par before, pause before → par, pause end
  const cases = [
    [keyed, 1, 4, 0, 3, now + 12_000],
    [keyed, 2, 3, 0, 2, now + 24_000],
    [free, 1, 2, 0, 1, now + 6000],
    [free, 3, 1, 0, 1, now + 18_000],
    [free, 1, 2, now + 50_000, 1, now + 50_000],
  ];
  for (const [entry, attempt, par, coolUntil, parAfter, coolAfter] of cases) {
    const ai = fresh({ par, coolUntil });
    serviceBusy(ai, entry, attempt, now);
    assert.deepEqual([ai.par, ai.coolUntil, ai.badUntil.get(entry.id)], [parAfter, coolAfter, now + BUSY_REST_MS], `${entry.id} ${attempt}`);
  }
});

test('a rest never shortens a longer one', () => {
  const ai = fresh();
  restService(ai, 'agnes', KEY_REST_MS, 0);
  serviceBusy(ai, { id: 'agnes', cls: 'keyed' }, 1, 1000);
  assert.equal(ai.badUntil.get('agnes'), KEY_REST_MS);
  restService(ai, 'agnes', KEY_REST_MS, 5000);
  assert.equal(ai.badUntil.get('agnes'), 5000 + KEY_REST_MS);
});
