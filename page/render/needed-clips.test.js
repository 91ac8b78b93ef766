import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';
import { ED, S } from '../core/state.js';
import { sceneOffset } from '../scenes/scene-offset.js';
import { clipPosition } from './geometry.js';
import { clipsNeededAt } from './needed-clips.js';

const LEAD = 0.8;

afterEach(() => {
  S.scenes = [];
  S.pool = [];
  ED.layers = [];
});

// Item ids with their positions.
const neededAt = (t) => [...clipsNeededAt(t, LEAD, clipPosition)].map(([item, position]) => [item.id, Number(position.toFixed(6))]);

test('a clip shown as a layer plays from the layer\'s start, looping, and is ready before it', () => {
  S.pool = [
    { id: 1, kind: 'video', el: { duration: 3 }, dur: 3 },
    // Its element does not know its length yet: the length it was made with counts.
    { id: 2, kind: 'video', el: { duration: Number.NaN }, dur: 5 },
    { id: 3, kind: 'image', el: {} },
    { id: 4, kind: 'video', el: null, dur: 3 },
  ];
  ED.layers = [
    { type: 'media', itemId: 1, start: 10, end: 20 },
    { type: 'media', itemId: 2, start: 15, end: 16, hidden: true },
    { type: 'media', itemId: 3, start: 10, end: 20 },
    { type: 'media', itemId: 4, start: 10, end: 20 },
    { type: 'text', itemId: 2, start: 10, end: 20 },
    { type: 'media', itemId: 2, start: 30, end: 40 },
  ];
  const cases = [
    [12, [[1, 2]]],
    [14.5, [[1, 1.5]]],
    // In the lead it plays the end of its loop, to be at its start when the layer comes on.
    [9.5, [[1, 2.5]]],
    [9, []],
    [20, []],
    [15.5, [[1, 2.5]]],
    [36, [[2, 1]]],
  ];
  for (const [t, expected] of cases) assert.deepEqual(neededAt(t), expected, `t ${t}`);
});

test('a clip used by a scene and a layer keeps the scene\'s position; a layer\'s own clip is added', () => {
  S.pool = [
    { id: 1, kind: 'video', el: { duration: 20 }, dur: 20 },
    { id: 2, kind: 'video', el: { duration: 4 }, dur: 4 },
  ];
  S.scenes = [{ start: 0, end: 10, i: 0, itemId: 1 }];
  ED.layers = [
    { type: 'media', itemId: 1, start: 2, end: 8 },
    { type: 'media', itemId: 2, start: 2, end: 8 },
  ];
  const scenePosition = clipPosition(sceneOffset(S.scenes[0], S.pool[0]), 0, 5, 20);
  assert.deepEqual(neededAt(5), [[1, Number(scenePosition.toFixed(6))], [2, 3]]);
});
