import assert from 'node:assert/strict';
import { test } from 'node:test';
import { rng } from './rng.js';

test('the generator repeats its sequence for a seed and stays in [0, 1)', () => {
  const draw = (seed, n) => Array.from({ length: n }, rng(seed));
  assert.deepEqual(draw(42, 50), draw(42, 50));
  assert.notDeepEqual(draw(42, 5), draw(43, 5));
  // Seeds beyond 32 bits and negative seeds are read as unsigned 32-bit numbers.
  assert.deepEqual(draw(-1, 5), draw(4294967295, 5));
  assert.deepEqual(draw(2 ** 32 + 7, 5), draw(7, 5));
  for (const v of draw(1234, 10000)) assert.ok(v >= 0 && v < 1, String(v));
});

test('the generator gives the known Mulberry32 numbers', () => {
  // Reference values worked out with BigInt arithmetic below, independent of Math.imul.
  const reference = (seed, n) => {
    const M = 2n ** 32n;
    let state = BigInt(seed >>> 0);
    const out = [];
    for (let i = 0; i < n; i++) {
      state = (state + 0x6d2b79f5n) % M;
      let t = ((state ^ (state >> 15n)) * (state | 1n)) % M;
      t = ((t + (((t ^ (t >> 7n)) * (t | 61n)) % M)) % M) ^ t;
      out.push(Number(t ^ (t >> 14n)) / 2 ** 32);
    }
    return out;
  };
  for (const seed of [0, 1, 42, 7919 * 17 + 17, 0xffffffff]) assert.deepEqual(Array.from({ length: 20 }, rng(seed)), reference(seed, 20));
});
