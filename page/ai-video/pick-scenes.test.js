import assert from 'node:assert/strict';
import { test } from 'node:test';
import { spreadScenes } from './pick-scenes.js';

const indexes = (c, n) => spreadScenes(Array.from({ length: c }, (_, i) => ({ i })), n).map((scene) => scene.i);

test('scenes for AI video are spread evenly, first and last included', () => {
  const cases = [
    ['20 scenes, 5 chosen', 20, 5, [0, 5, 10, 14, 19]],
    ['one chosen is the first', 20, 1, [0]],
    ['two chosen are the ends', 7, 2, [0, 6]],
    ['three of four', 4, 3, [0, 2, 3]],
    ['as many as there are scenes', 6, 6, [0, 1, 2, 3, 4, 5]],
    ['more than there are scenes', 3, 8, [0, 1, 2]],
    ['none asked', 5, 0, []],
    ['a negative count', 5, -2, []],
    ['no scenes', 0, 4, []],
  ];
  for (const [name, c, n, want] of cases) assert.deepEqual(indexes(c, n), want, name);
});

test('close counts still give distinct scenes, in the order chosen', () => {
  for (const [c, n] of [[10, 9], [11, 10], [300, 299], [5, 4]]) {
    const got = indexes(c, n);
    assert.equal(got.length, n, `${n} of ${c}`);
    assert.equal(new Set(got).size, n, `${n} of ${c}`);
    assert.deepEqual([got[0], got.at(-1) <= c - 1], [0, true]);
  }
});
