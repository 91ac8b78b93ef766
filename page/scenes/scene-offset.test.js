import assert from 'node:assert/strict';
import test from 'node:test';
import { hash01 } from './hash01.js';
import { sceneOffset } from './scene-offset.js';

test('sceneOffset skips the pre-roll and picks a fixed part of a long clip', () => {
  const scene = { i: 2, start: 10, end: 13 };
  const cases = [
    ['a 10 s clip in a 3 s scene', { dur: 10 }, 0.8 + hash01(3) * 5.4],
    ['a clip just longer than the slack needs', { dur: 4.7 }, 0.8 + hash01(3) * 0.1],
    ['no slack left', { dur: 4.6 }, 0.8],
    ['a clip shorter than the scene', { dur: 2 }, 0.8],
    ['just over pre-roll and a tenth', { dur: 0.91 }, 0.8],
    ['exactly pre-roll and a tenth', { dur: 0.9 }, 0],
    ['a 0.85 s clip', { dur: 0.85 }, 0],
    ['an unknown length', {}, 0],
    ['no item', null, 0],
  ];
  for (const [name, item, want] of cases) assert.ok(Math.abs(sceneOffset(scene, item) - want) < 1e-9, name);
});

test('scenes sharing a long clip start at different places', () => {
  const item = { dur: 30 };
  const offsets = [0, 1, 2, 3].map((i) => sceneOffset({ i, start: i * 4, end: i * 4 + 4 }, item));
  assert.equal(new Set(offsets).size, 4);
  for (const offset of offsets) assert.ok(offset >= 0.8 && offset <= 30 - 4 - 0.8, `${offset}`);
});
