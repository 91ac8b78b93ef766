import assert from 'node:assert/strict';
import { test } from 'node:test';
import { AGNES_KEY_STORE, GEMINI_KEY_STORE } from './keys.js';
import { REFUSED_TEXT, SAVED_TEXT, saveKeys, storedKeysStatus } from './key-status.js';

test('the start-up line names the keys found in storage', () => {
  assert.equal(storedKeysStatus(false, false), null);
  assert.deepEqual(storedKeysStatus(true, false), { text: 'Using the Agnes key saved in this browser.', kind: 'ok' });
  assert.deepEqual(storedKeysStatus(false, true), { text: 'Using the Gemini key saved in this browser.', kind: 'ok' });
  assert.deepEqual(storedKeysStatus(true, true), {
    text: 'Using the Agnes key saved in this browser. Using the Gemini key saved in this browser.',
    kind: 'ok',
  });
});

// A storage that may refuse to keep values, as a private window's does.
function fakeStore(initial, refuses = false) {
  const items = new Map(Object.entries(initial));
  return {
    items,
    set: (name, value) => !refuses && Boolean(items.set(name, value)),
    del: (name) => items.delete(name),
  };
}

test('saving stores the filled fields and removes the empty ones', () => {
  const old = { [AGNES_KEY_STORE]: 'old-agnes', [GEMINI_KEY_STORE]: 'old-gemini' };
  const cases = [
    [{ agnes: ' new-agnes ', gemini: '' }, { [AGNES_KEY_STORE]: 'new-agnes' }],
    [{ agnes: '  ', gemini: 'new-gemini\n' }, { [GEMINI_KEY_STORE]: 'new-gemini' }],
    [{ agnes: 'a-key', gemini: 'g-key' }, { [AGNES_KEY_STORE]: 'a-key', [GEMINI_KEY_STORE]: 'g-key' }],
  ];
  for (const [fields, expected] of cases) {
    const store = fakeStore(old);
    assert.deepEqual(saveKeys(fields, store), { text: SAVED_TEXT, kind: 'ok' });
    assert.deepEqual(Object.fromEntries(store.items), expected, JSON.stringify(fields));
  }
});

test('two empty fields leave storage and the status alone', () => {
  const store = fakeStore({ [AGNES_KEY_STORE]: 'old-agnes' });
  assert.equal(saveKeys({ agnes: ' ', gemini: '' }, store), null);
  assert.deepEqual(Object.fromEntries(store.items), { [AGNES_KEY_STORE]: 'old-agnes' });
});

test('a storage that refuses gives the warning', () => {
  const store = fakeStore({ [GEMINI_KEY_STORE]: 'old-gemini' }, true);
  assert.deepEqual(saveKeys({ agnes: 'a-key', gemini: '' }, store), { text: REFUSED_TEXT, kind: 'warn' });
  assert.deepEqual(Object.fromEntries(store.items), {});
});
