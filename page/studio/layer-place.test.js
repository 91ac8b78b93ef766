import assert from 'node:assert/strict';
import { test } from 'node:test';
import { insertIndex, layerData, layerSpan, lowestFreeRow } from './layer-place.js';

const on = (row, start, end) => ({ row, start, end });

test('the lowest free row skips rows whose layers overlap the span by more than a touch', () => {
  const all40 = Array.from({ length: 40 }, (_, row) => on(row, 0, 10));
  const self = on(0, 2, 4);
  const cases = [
    // layers, span, skip, row
    [[], [0, 4], undefined, 0],
    [[on(0, 0, 5), on(1, 3, 6)], [4, 8], undefined, 2],
    // Touching ends (within 0.01 s) do not overlap.
    [[on(0, 0, 4.005)], [4, 8], undefined, 0],
    [[on(0, 0, 4.02)], [4, 8], undefined, 1],
    [[on(0, 8, 9)], [4, 8], undefined, 0],
    // A gap below is used before a higher row.
    [[on(1, 0, 10), on(2, 0, 10)], [1, 2], undefined, 0],
    // The layer being moved does not block itself.
    [[self, on(1, 0, 10)], [2, 4], self, 0],
    // Every row taken: row 0.
    [all40, [5, 6], undefined, 0],
    [all40.slice(0, 39), [5, 6], undefined, 39],
  ];
  for (const [layers, [start, end], skip, row] of cases) {
    assert.equal(lowestFreeRow(layers, start, end, skip), row, JSON.stringify({ layers: layers.length, start, end }));
  }
});

test('a new layer lasts 4 s from the playhead or its start, at least 0.2 s and inside the project', () => {
  const cases = [
    // start, end, playhead, length → span
    [undefined, undefined, 2, 10, { start: 2, end: 6 }],
    [undefined, undefined, 9.9, 10, { start: 9.8, end: 10 }],
    [undefined, undefined, 8, 10, { start: 8, end: 10 }],
    [3, undefined, 9, 10, { start: 3, end: 7 }],
    [-1, 0.5, 5, 10, { start: 0, end: 0.5 }],
    [4, 4.05, 0, 10, { start: 4, end: 4.2 }],
    [12, 20, 0, 10, { start: 9.8, end: 10 }],
  ];
  for (const [start, end, playhead, length, want] of cases) {
    const got = layerSpan(start, end, playhead, length);
    assert.ok(Math.abs(got.start - want.start) < 1e-9 && Math.abs(got.end - want.end) < 1e-9, JSON.stringify({ start, end, playhead, got }));
  }
});

test('presenters go to the bottom, waves drawn under go just below the first presenter, others on top', () => {
  const text = { type: 'text' };
  const pres = { type: 'presenter' };
  const cases = [
    [[text, text], { type: 'presenter' }, 0],
    [[text, pres, text], { type: 'wave', under: true }, 1],
    [[text, text], { type: 'wave', under: true }, 0],
    [[text, pres], { type: 'wave' }, 2],
    [[text, pres], { type: 'sticker' }, 2],
  ];
  for (const [layers, layer, index] of cases) assert.equal(insertIndex(layers, layer), index, JSON.stringify(layer));
});

test('layer data leaves out the drawing caches', () => {
  const cache = {};
  assert.deepEqual(layerData({ id: 'L1', text: 'Hi', _cache: cache, _key: 'k', x: 0.5 }), { id: 'L1', text: 'Hi', x: 0.5 });
});
