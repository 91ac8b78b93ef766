import assert from 'node:assert/strict';
import test from 'node:test';
import { S } from '../core/state.js';
import { kindOf, poolItem } from './pool-item.js';

test('kindOf: only Pexels items are stock', () => {
  const cases = [
    ['pexels', 'stock'],
    ['ai', 'ai'],
    ['agnes', 'ai'],
    ['local', 'ai'],
  ];
  for (const [source, kind] of cases) assert.equal(kindOf({ source }), kind, source);
});

test('poolItem finds an item by id', () => {
  const pool = [{ id: 3 }, { id: 7 }];
  const cases = [
    [3, pool[0]],
    [7, pool[1]],
    [5, null],
    [null, null],
  ];
  for (const [id, want] of cases) assert.equal(poolItem(id, pool), want, `id ${id}`);
  S.pool = pool;
  assert.equal(poolItem(7), pool[1]);
  S.pool = [];
  assert.equal(poolItem(7), null);
});
