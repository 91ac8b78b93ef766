import assert from 'node:assert/strict';
import { test } from 'node:test';
import { LONGEST_TRANSITION, TRANSITIONS, transitionAt, transOf } from './table.js';

test('transOf: the scene\'s own transition, else the crossfade box decides; unknown ids dissolve', () => {
  const cases = [
    [{ tr: 'wipe' }, false, 'wipe', 0.5], [{ tr: 'wipe' }, true, 'wipe', 0.5], [{ tr: 'none' }, true, 'none', 0],
    [{}, true, 'fade', 0.6], [{}, false, 'none', 0], [{ tr: 'sparkles' }, false, 'fade', 0.6], [{ tr: '' }, false, 'none', 0],
  ];
  for (const [scene, crossfade, id, d] of cases) {
    const row = transOf(scene, crossfade);
    assert.deepEqual([row.id, row.d], [id, d], `${JSON.stringify(scene)} crossfade ${crossfade}`);
  }
  assert.equal(TRANSITIONS.length, 13);
  assert.equal(LONGEST_TRANSITION, 0.7);
});

test('transitionAt: which boundary draws a transition, and how far it is', () => {
  const scenes = [
    { start: 0, end: 4, itemId: 1 },
    { start: 4, end: 8, itemId: 2, tr: 'dipBlack' },
    { start: 8, end: 12, itemId: 3, tr: 'none' },
    { start: 12, end: 16, itemId: 3 },
    { start: 16, end: 20, itemId: 3, tr: 'blur' },
    { start: 20, end: 20.3, itemId: 4, tr: 'zoom' },
    { start: 20.3, end: 24, itemId: 5, tr: 'nope' },
    { start: 24, end: 28, itemId: 6 },
  ];
  const cases = [
    // scene, t, crossfade → [id, p] or null
    [0, 3.3, true, null], [0, 3.4, true, null], [0, 3.7, true, ['fade', 0.5]], [0, 4, true, ['fade', 1]],
    [0, 3.7, false, null], // no transition of its own, box unticked: a cut
    [1, 7.3, false, null], [1, 7.31, false, ['dipBlack', 0.01 / 0.7]], [1, 7.65, false, ['dipBlack', 0.5]],
    [2, 11.9, true, null], // "none" is a cut even with the box ticked
    [3, 15.9, true, null], // the same footage goes on: a cut
    [4, 19.7, false, ['blur', 0.5]], // a chosen transition between the same footage
    // A scene shorter than its transition is in it from its first moment.
    [5, 20, false, ['zoom', 0.4]], [5, 20.2, false, ['zoom', 0.8]],
    [6, 23.7, false, ['fade', 0.5]], // an unknown id dissolves over 0.6 s
    [7, 27.9, true, null], // the last scene has no next
  ];
  for (const [si, t, crossfade, want] of cases) {
    const got = transitionAt(scenes, si, t, crossfade);
    const label = `scene ${si} at ${t}, crossfade ${crossfade}`;
    if (want === null) assert.equal(got, null, label);
    else {
      assert.equal(got?.row.id, want[0], label);
      assert.ok(Math.abs(got.p - want[1]) < 1e-9, `${label}: p ${got.p}, want ${want[1]}`);
    }
  }
});
