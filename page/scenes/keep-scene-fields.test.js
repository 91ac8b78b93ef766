import assert from 'node:assert/strict';
import { test } from 'node:test';
import { keepSceneFields } from './keep-scene-fields.js';

const fresh = (i, start, end) => ({ i, start, end, text: `new ${i}`, term: `term ${i}`, itemId: null, locked: false, repeat: false, visual: null, vary: 0, tr: null, grade: null });

test('a rebuilt scene over the same stretch keeps its footage, description, variant and look', () => {
  const previous = [
    { ...fresh(0, 0, 4), itemId: 7, locked: true, visual: 'a lighthouse', vary: 2, tr: 'wipe', grade: 'noir', text: 'old' },
    { ...fresh(1, 4, 9.5), itemId: 8, locked: true, visual: 'a harbour' },
    { ...fresh(2, 9.5, 12), itemId: 9, locked: false, visual: null },
  ];
  const rebuilt = keepSceneFields(previous, [fresh(0, 0, 4), fresh(1, 4, 9), fresh(2, 9, 12)]);
  // Only the first matches exactly: the others cover other stretches now.
  assert.deepEqual(rebuilt[0], { ...fresh(0, 0, 4), itemId: 7, locked: true, visual: 'a lighthouse', vary: 2, tr: 'wipe', grade: 'noir' });
  assert.deepEqual(rebuilt.slice(1), [fresh(1, 4, 9), fresh(2, 9, 12)]);
});

test('bounds that differ only by rounding noise are the same stretch; an unset field stays fresh', () => {
  const previous = [{ ...fresh(0, 0.1 + 0.2, 5), itemId: 3, locked: true, vary: undefined }];
  const [scene] = keepSceneFields(previous, [fresh(0, 0.3, 5)]);
  assert.equal(scene.itemId, 3);
  assert.equal(scene.locked, true);
  assert.equal(scene.vary, 0);
});

test('nothing before means nothing kept', () => {
  assert.deepEqual(keepSceneFields([], [fresh(0, 0, 3)]), [fresh(0, 0, 3)]);
});
