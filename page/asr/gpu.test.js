import assert from 'node:assert/strict';
import { beforeEach, mock, test } from 'node:test';

// A page without controls, with a storage and a card whose answers the tests give by hand.
const stored = new Map();
globalThis.localStorage = {
  getItem: (key) => stored.get(key) ?? null,
  setItem: (key, value) => stored.set(key, String(value)),
  removeItem: (key) => stored.delete(key),
};
globalThis.document = { getElementById: () => null };
const asked = [];
globalThis.navigator = {
  gpu: {
    requestAdapter: () => new Promise((resolve) => asked.push(resolve)),
  },
};
// The adapter wait never runs out during these tests.
mock.timers.enable({ apis: ['setTimeout'] });
// A failure is noted on the console; the tests say what they expect instead.
mock.method(console, 'warn', () => {});

// The namespace shows the module's current verdict, not a copy taken at import.
const gpu = await import('./gpu.js');
const { gpuCheck, gpuFailed, resetGpuCheck } = gpu;

const adapter = (f16) => ({ features: new Set(f16 ? ['shader-f16'] : []) });
const USABLE_F16 = { ok: true, f16: true };
const NOT_USABLE = { ok: false, f16: false };

// Lets the card's answer travel through the awaiting promises.
const settle = () => new Promise((resolve) => setImmediate(resolve));

beforeEach(() => {
  resetGpuCheck();
  stored.clear();
  asked.length = 0;
});

test('the card is asked once and its verdict remembered', async () => {
  assert.equal(gpu.gpuInfo, null);
  const first = gpuCheck();
  const second = gpuCheck();
  await settle();
  assert.equal(asked.length, 1);
  asked[0](adapter(true));
  assert.deepEqual(await first, USABLE_F16);
  assert.deepEqual(await second, USABLE_F16);
  assert.deepEqual(gpu.gpuInfo, USABLE_F16);
  assert.deepEqual(await gpuCheck(), USABLE_F16);
  assert.equal(asked.length, 1);
});

test('a reset removes the stored failure and asks the card again', async () => {
  gpuFailed('lost device');
  assert.equal(stored.get('sonavela.gpuBad'), '1');
  assert.deepEqual(await gpuCheck(), NOT_USABLE);
  assert.equal(asked.length, 0, 'a failed card is not asked');

  resetGpuCheck();
  assert.equal(stored.has('sonavela.gpuBad'), false);
  assert.equal(gpu.gpuInfo, null);
  const check = gpuCheck();
  await settle();
  assert.equal(asked.length, 1);
  asked[0](adapter(false));
  assert.deepEqual(await check, { ok: true, f16: false });
});

test('a check started before a reset answers its caller but never becomes the verdict', async () => {
  const stale = gpuCheck();
  await settle();
  resetGpuCheck();
  const fresh = gpuCheck();
  await settle();
  assert.equal(asked.length, 2, 'the card is asked afresh after the reset');

  // The old check ends first, with no card at all.
  asked[0](null);
  assert.deepEqual(await stale, NOT_USABLE);
  assert.equal(gpu.gpuInfo, null, 'the old answer is not remembered');

  asked[1](adapter(true));
  assert.deepEqual(await fresh, USABLE_F16);
  assert.deepEqual(gpu.gpuInfo, USABLE_F16);
  assert.deepEqual(await gpuCheck(), USABLE_F16);
  assert.equal(asked.length, 2);
});

test('a check that ends after a reset with nothing newer leaves no verdict behind', async () => {
  const stale = gpuCheck();
  await settle();
  resetGpuCheck();
  asked[0](adapter(true));
  assert.deepEqual(await stale, USABLE_F16);
  assert.equal(gpu.gpuInfo, null);
  const next = gpuCheck();
  await settle();
  assert.equal(asked.length, 2, 'the next check asks the card itself');
  asked[1](null);
  assert.deepEqual(await next, NOT_USABLE);
});
