import assert from 'node:assert/strict';
import test from 'node:test';
import { aiSize } from './ai-size.js';

test('aiSize follows the video shape; anything else is landscape', () => {
  const cases = [
    ['16:9', [1344, 768]],
    ['9:16', [768, 1344]],
    ['1:1', [1024, 1024]],
    [undefined, [1344, 768]],
    ['4:3', [1344, 768]],
  ];
  for (const [aspect, size] of cases) assert.deepEqual(aiSize(aspect), size, String(aspect));
});

test('a size handed out cannot change the next one', () => {
  aiSize('9:16')[0] = 1;
  assert.deepEqual(aiSize('9:16'), [768, 1344]);
});
