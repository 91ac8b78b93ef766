import assert from 'node:assert/strict';
import { test } from 'node:test';
import { RecentlyUsed } from './recently-used.js';

function cache(budget, keep) {
  const released = [];
  const made = [];
  const store = new RecentlyUsed(budget, keep, (value) => released.push(value));
  const use = (key, bytes = 10, fresh) => store.use(key, () => {
    made.push(key);
    return { value: `${key}#${made.length}`, bytes };
  }, fresh);
  return { store, use, released, made };
}

test('the oldest used entries are released once the budget is passed', () => {
  const { store, use, released, made } = cache(30, 1);
  use('a');
  use('b');
  use('c');
  use('a');
  assert.deepEqual(made, ['a', 'b', 'c']);
  use('d');
  assert.deepEqual(released, ['b#2']);
  assert.deepEqual([...store.entries.keys()], ['c', 'a', 'd']);
  assert.equal(store.bytes, 30);
  // Made again on demand, under the same key.
  assert.equal(use('b'), 'b#5');
  assert.deepEqual(released, ['b#2', 'c#3']);
});

test('the newest entries stay even when they alone pass the budget', () => {
  const { store, use, released } = cache(15, 2);
  use('a', 40);
  use('b', 40);
  assert.deepEqual(released, []);
  use('c', 5);
  assert.deepEqual(released, ['a#1']);
  assert.equal(store.bytes, 45);
});

test('an out-of-date entry is made again; dropping and clearing release and count down', () => {
  const { store, use, released } = cache(100, 1);
  use('a');
  assert.equal(use('a', 10, () => false), 'a#2');
  assert.deepEqual(released, ['a#1']);
  use('b');
  store.drop('a');
  store.drop('missing');
  assert.equal(store.bytes, 10);
  store.clear();
  assert.deepEqual(released, ['a#1', 'a#2', 'b#3']);
  assert.equal(store.bytes, 0);
  assert.equal(store.entries.size, 0);
});
