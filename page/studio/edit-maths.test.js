import assert from 'node:assert/strict';
import { test } from 'node:test';
import { duplicatePlace, layerSplitFits, removeScene, sceneSplitFits, splitLayer, splitScene } from './edit-maths.js';

test('a layer splits only with the playhead more than 0.1 s inside it', () => {
  const layer = { start: 2, end: 6 };
  const cases = [[2.05, false], [2.1, false], [2.11, true], [4, true], [5.9, false], [7, false]];
  for (const [t, fits] of cases) assert.equal(layerSplitFits(layer, t), fits, String(t));
});

test('splitting a layer: the right part copies it without caches and enters without animation', () => {
  const layer = { id: 'L1', start: 2, end: 6, text: 'Hi', anIn: 'pop', anOut: 'fade', _cache: 1 };
  const right = splitLayer(layer, 4, 'L9');
  assert.deepEqual(layer, { id: 'L1', start: 2, end: 4, text: 'Hi', anIn: 'pop', anOut: 'none', _cache: 1 });
  assert.deepEqual(right, { id: 'L9', start: 4, end: 6, text: 'Hi', anIn: 'none', anOut: 'fade' });
});

const scenes = () => [
  { i: 0, start: 0, end: 3, itemId: 1, text: 'one', term: 'a', tr: 'fade', grade: 'noir', locked: false },
  { i: 1, start: 3, end: 5, itemId: 2, text: 'two', term: 'b', tr: 'zoom', grade: null, locked: false },
  { i: 2, start: 5, end: 9, itemId: 3, text: 'three', term: 'c', tr: null, grade: null, locked: false },
];

test('a scene splits 0.3 s or more inside it into two parts with the same footage', () => {
  assert.equal(sceneSplitFits(scenes()[0], 0.3), false);
  assert.equal(sceneSplitFits(scenes()[0], 2.7), false);
  assert.equal(sceneSplitFits(scenes()[0], 1), true);
  const list = scenes();
  assert.equal(splitScene(list, 0, 1), 1);
  assert.deepEqual(list.map((s) => [s.i, s.start, s.end, s.itemId, s.text, s.tr, s.grade, s.locked]), [
    [0, 0, 1, 1, 'one', 'none', 'noir', false],
    [1, 1, 3, 1, '', 'fade', 'noir', true],
    [2, 3, 5, 2, 'two', 'zoom', null, false],
    [3, 5, 9, 3, 'three', null, null, false],
  ]);
});

test('removing a scene gives its time to the one before, or the first to the next; the last stays', () => {
  const middle = scenes();
  assert.equal(removeScene(middle, 1), true);
  assert.deepEqual(middle.map((s) => [s.i, s.start, s.end, s.tr]), [[0, 0, 5, 'zoom'], [1, 5, 9, null]]);
  const first = scenes();
  assert.equal(removeScene(first, 0), false);
  assert.deepEqual(first.map((s) => [s.i, s.start, s.end]), [[0, 0, 5], [1, 5, 9]]);
  const one = [scenes()[0]];
  assert.equal(removeScene(one, 0), null);
  assert.equal(one.length, 1);
});

test('a copy runs right after its layer when it fits, else at the same time nudged on the picture', () => {
  const rows = [];
  const rowFor = (start, end) => {
    rows.push([start, end]);
    return 3;
  };
  assert.deepEqual(duplicatePlace({ start: 2, end: 5, x: 0.5, y: 0.5 }, 8, rowFor), { start: 5, end: 8, row: 3 });
  const late = duplicatePlace({ start: 6, end: 9, x: 0.99, y: 0.2 }, 10, rowFor);
  assert.deepEqual(late, { start: 6, end: 9, row: 3, x: 1, y: 0.23 });
  assert.deepEqual(rows, [[5, 8], [6, 9]]);
});
