import assert from 'node:assert/strict';
import test from 'node:test';
import { lsDel, lsGet, lsSet } from './storage.js';

// Puts a stand-in for the browser's storage on the global object for one test.
function useStorage(t, descriptor) {
  const original = Object.getOwnPropertyDescriptor(globalThis, 'localStorage');
  Object.defineProperty(globalThis, 'localStorage', { configurable: true, ...descriptor });
  t.after(() => {
    if (original) Object.defineProperty(globalThis, 'localStorage', original);
    else delete globalThis.localStorage;
  });
}

function memoryStorage() {
  const map = new Map();
  return {
    getItem: (k) => (map.has(k) ? map.get(k) : null),
    setItem: (k, v) => map.set(k, String(v)),
    removeItem: (k) => map.delete(k),
  };
}

const refused = () => {
  throw new DOMException('refused', 'SecurityError');
};

test('storage helpers read, write and remove keys', (t) => {
  useStorage(t, { value: memoryStorage() });
  assert.equal(lsGet('sonavela.theme'), null);
  assert.equal(lsSet('sonavela.theme', 'warm'), true);
  assert.equal(lsGet('sonavela.theme'), 'warm');
  assert.equal(lsSet('sonavela.outRes', 720), true);
  assert.equal(lsGet('sonavela.outRes'), '720');
  lsDel('sonavela.theme');
  assert.equal(lsGet('sonavela.theme'), null);
  assert.equal(lsGet('sonavela.outRes'), '720');
});

const failingStorages = [
  ['every call throws', { value: { getItem: refused, setItem: refused, removeItem: refused } }],
  ['full storage', { value: { ...memoryStorage(), setItem: () => { throw new DOMException('full', 'QuotaExceededError'); } } }],
  ['reaching the storage throws', { get: refused }],
  ['no storage at all', { value: undefined }],
];

for (const [name, descriptor] of failingStorages) {
  test(`storage helpers never throw: ${name}`, (t) => {
    useStorage(t, descriptor);
    assert.equal(lsSet('sonavela.theme', 'warm'), false);
    assert.equal(lsGet('sonavela.theme'), null);
    assert.doesNotThrow(() => lsDel('sonavela.theme'));
  });
}
