import assert from 'node:assert/strict';
import test from 'node:test';
import { channelBytes, dropAlpha } from './pixels.js';

test('channelBytes takes one channel of every pixel', () => {
  const picture = { data: Uint8Array.of(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12), width: 2, height: 1, channels: 6 };
  assert.deepEqual([...channelBytes(picture, 0)], [1, 7]);
  assert.deepEqual([...channelBytes(picture, 5)], [6, 12]);
  assert.deepEqual([...channelBytes({ data: Uint8Array.of(9, 8, 7), width: 3, height: 1 }, 0)], [9, 8, 7]);
});

test('dropAlpha keeps red, green and blue of every pixel', () => {
  assert.deepEqual([...dropAlpha(Uint8ClampedArray.of(1, 2, 3, 255, 4, 5, 6, 0))], [1, 2, 3, 4, 5, 6]);
});
