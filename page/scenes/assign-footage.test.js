import assert from 'node:assert/strict';
import test from 'node:test';
import { assignFootage } from './assign-footage.js';

const item = (id, source = 'ai', term = 'other') => ({ id, source, term, kind: 'image' });

// Scenes with the given terms; `locked` maps a scene index to the item it is locked to.
function scenes(count, { terms = [], locked = {} } = {}) {
  return Array.from({ length: count }, (_, i) => ({
    i,
    term: terms[i] ?? 'term',
    itemId: locked[i] ?? null,
    locked: i in locked,
    repeat: true,
  }));
}

const wantAi = () => 'ai';
const wantStock = () => 'stock';

test('assignFootage prefers fitting items made for the term, then fewer and older uses', () => {
  const cases = [
    ['made for the term first', [item(1), item(2, 'ai', 'term')], scenes(1), {}, [2]],
    ['the wanted kind first', [item(1), item(2, 'pexels')], scenes(1), { want: wantStock }, [2]],
    ['own files fit any kind', [item(1), item(2, 'local')], scenes(1), { want: wantStock }, [2]],
    ['the wanted kind beats made for the term', [item(1, 'pexels', 'x'), item(2)], scenes(1, { terms: ['x'] }), {}, [2]],
    ['any kind for the term before any item', [item(1), item(2, 'ai', 'term')], scenes(1), { want: wantStock }, [2]],
    ['any item when nothing fits', [item(1), item(2)], scenes(1), { want: wantStock }, [1]],
    ['each unused item once, then the one used longest ago', [item(1), item(2), item(3)], scenes(5), {}, [1, 2, 3, 1, 2]],
    [
      'fewer uses beat an older use',
      [item(1), item(2), item(3)],
      scenes(7, { locked: { 0: 1, 1: 1, 2: 2, 3: 3, 4: 3, 5: 3 } }),
      { unique: false },
      [1, 1, 2, 3, 3, 3, 2],
    ],
    [
      'equal uses: the older one, whatever the pool order',
      [item(2), item(1), item(3)],
      scenes(6, { locked: { 0: 1, 1: 2, 2: 3, 3: 3, 4: 3 } }),
      { unique: false },
      [1, 2, 3, 3, 3, 1],
    ],
    [
      'within the gap another kind comes before an item used 3 scenes ago',
      [item(1), item(2), item(3), item(4, 'pexels')],
      scenes(5),
      { unique: false },
      [1, 2, 3, 4, 1],
    ],
    [
      'a locked scene further on blocks its item within the gap',
      [item(1), item(2)],
      scenes(3, { locked: { 1: 2 } }),
      { unique: false },
      [1, 2, 1],
    ],
    ['a locked scene whose item is gone is filled again', [item(1)], scenes(2, { locked: { 0: 9 } }), {}, [1, 1]],
    ['an empty pool leaves scenes empty', [], scenes(2, { locked: { 1: 4 } }), {}, [null, null]],
  ];
  for (const [name, pool, list, options, want] of cases) {
    assignFootage(list, pool, { unique: true, want: wantAi, ...options });
    assert.deepEqual(list.map((s) => s.itemId), want, name);
  }
});

test('assignFootage marks repeats and unlocks scenes whose item is gone', () => {
  const list = scenes(4, { locked: { 0: 9, 2: 1 } });
  assignFootage(list, [item(1)], { unique: true, want: wantAi });
  assert.deepEqual(list.map((s) => [s.itemId, s.locked, s.repeat]), [
    [1, false, true],
    [1, false, true],
    [1, true, false],
    [1, false, true],
  ]);
});

test('one item in unique mode goes to every scene, repeated after the first', () => {
  const list = scenes(4);
  assignFootage(list, [item(5)], { unique: true, want: wantAi });
  assert.deepEqual(list.map((s) => [s.itemId, s.repeat]), [[5, false], [5, true], [5, true], [5, true]]);
});

test('with reuse allowed no item comes back within 4 consecutive scenes', () => {
  for (const count of [4, 5, 7]) {
    const list = scenes(12);
    const pool = Array.from({ length: count }, (_, k) => item(k + 1));
    assignFootage(list, pool, { unique: false, want: wantAi });
    const ids = list.map((s) => s.itemId);
    assert.ok(ids.every((id) => id !== null), `${count} items`);
    for (let i = 0; i + 4 <= ids.length; i++) {
      assert.equal(new Set(ids.slice(i, i + 4)).size, 4, `${count} items, scenes ${i}..${i + 3}`);
    }
    assert.deepEqual(list.map((s) => s.repeat), ids.map((id, i) => ids.indexOf(id) < i), `${count} items repeats`);
  }
});

test('unique mode uses every item before repeating any', () => {
  const list = scenes(5);
  assignFootage(list, [item(1), item(2), item(3), item(4), item(5)], { unique: true, want: wantAi });
  assert.equal(new Set(list.map((s) => s.itemId)).size, 5);
  assert.ok(list.every((s) => !s.repeat));
});
