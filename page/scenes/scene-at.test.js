import assert from 'node:assert/strict';
import test from 'node:test';
import { S } from '../core/state.js';
import { sceneAt } from './scene-at.js';

const scenes = (...starts) => starts.map((start, i) => ({ i, start, end: starts[i + 1] ?? start + 5 }));

test('sceneAt gives the last scene started by then', () => {
  const list = scenes(0, 5, 15);
  const cases = [
    [-0.1, -1],
    [0, 0],
    [4.99, 0],
    [5, 1],
    [14.9, 1],
    [15, 2],
    [100, 2],
  ];
  for (const [t, want] of cases) assert.equal(sceneAt(t, list), want, `t = ${t}`);
  assert.equal(sceneAt(3, []), -1);
});

test('sceneAt reads the page state by default', () => {
  S.scenes = scenes(0, 2);
  assert.equal(sceneAt(2.5), 1);
  S.scenes = [];
  assert.equal(sceneAt(2.5), -1);
});
