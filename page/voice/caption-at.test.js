import assert from 'node:assert/strict';
import test from 'node:test';
import { S } from '../core/state.js';
import { captionAt } from './caption-at.js';
import { caption } from './test-support/caption.js';

test('captionAt finds the caption on screen, none at its showEnd', () => {
  const list = [caption(1, 2, 2.5, 'a'), caption(2.5, 3, 3.2, 'b'), caption(5, 6, 7, 'c')];
  const cases = [
    [0, null],
    [1, 'a'],
    [2.49, 'a'],
    [2.5, 'b'],
    [3.19, 'b'],
    [3.2, null],
    [4.99, null],
    [6.5, 'c'],
    [7, null],
    [100, null],
  ];
  for (const [t, text] of cases) assert.equal(captionAt(t, list)?.text ?? null, text, `t = ${t}`);
  assert.equal(captionAt(1, []), null);
});

test('captionAt reads the page state by default', () => {
  S.captions = [caption(0, 1, 1.5, 'state')];
  assert.equal(captionAt(0.5)?.text, 'state');
  S.captions = [];
  assert.equal(captionAt(0.5), null);
});
