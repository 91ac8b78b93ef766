import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hitAt, layerLabel, layerRowsShown, rowAtY, rowGeometry, rowTop } from './layout.js';

test('layer rows: every row in use plus an empty one on top, at least 1', () => {
  for (const [rows, want] of [[[], 1], [[0], 2], [[0, 0], 2], [[2], 4], [[undefined], 2], [[1, 0, 3], 5]]) {
    assert.equal(layerRowsShown(rows.map((row) => ({ row }))), want, JSON.stringify(rows));
  }
});

test('row 0 is the lowest layer row, just above the captions', () => {
  const g = rowGeometry(3);
  assert.deepEqual(g, { rows: 3, cap: 90, scene: 114, audio: 172, height: 210 });
  assert.deepEqual([0, 1, 2].map((r) => rowTop(r, g)), [60, 30, 0]);
  assert.deepEqual([0, 29, 30, 89, 90, -1].map((y) => rowAtY(y, g)), [2, 2, 1, 0, null, null]);
});

test('labels by layer type', () => {
  const cases = [
    [{ type: 'text', text: 'Two\nlines' }, 'Two lines'],
    [{ type: 'text', text: 'x'.repeat(50) }, 'x'.repeat(40)],
    [{ type: 'text', text: '' }, 'Text'],
    [{ type: 'sticker', emoji: '🔥' }, '🔥 Emoji'],
    [{ type: 'sticker', kind: 'bell' }, 'Bell'],
    [{ type: 'sticker', kind: 'nope' }, 'Sticker'],
    [{ type: 'wave', style: 'dots' }, 'Audio wave · Dots'],
    [{ type: 'wave', style: 'nope' }, 'Audio wave · '],
    [{ type: 'presenter' }, 'Presenter'],
    [{ type: 'media' }, 'Picture on top'],
    [{ type: 'shape' }, 'shape'],
  ];
  for (const [L, want] of cases) assert.equal(layerLabel(L), want);
});

test('what lies under a point', () => {
  const layers = [{ id: 'a', row: 0, start: 1, end: 3 }, { id: 'b', row: 0, start: 2, end: 4 }, { id: 'c', row: 1, start: 0, end: 0.01 }];
  const captions = [{ start: 0, showEnd: 1 }, { start: 1, showEnd: 2 }];
  const scenes = [{ start: 0, end: 2 }, { start: 2, end: 5 }];
  const g = rowGeometry(layerRowsShown(layers));
  const world = { layers, captions, scenes, pxs: 40, g };
  const rowY = (row) => rowTop(row, g) + 10;
  const cases = [
    [45, rowY(0), { kind: 'layer', id: 'a', part: 'trimL' }],
    [60, rowY(0), { kind: 'layer', id: 'a', part: 'lmove' }],
    [85, rowY(0), { kind: 'layer', id: 'b', part: 'trimL' }, 'the block drawn last wins'],
    [155, rowY(0), { kind: 'layer', id: 'b', part: 'trimR' }],
    [2, rowY(1), { kind: 'layer', id: 'c', part: 'trimL' }, 'a short block is 4 pixels wide'],
    [20, rowY(2), null, 'the empty top row'],
    [50, g.cap + 5, { kind: 'cap', ci: 1 }],
    [100, g.cap + 5, null],
    [81, g.scene + 5, { kind: 'cut', i: 0, diamond: true }],
    [77, g.scene + 40, { kind: 'cut', i: 0, diamond: false }],
    [198, g.scene + 40, { kind: 'scene', i: 1 }, 'no cut marker after the last scene'],
    [30, g.scene + 40, { kind: 'scene', i: 0 }],
    [30, g.audio + 5, null],
  ];
  for (const [x, y, want, why] of cases) {
    assert.deepEqual(hitAt(x, y, world), want, why ?? `${x},${y}`);
  }
  assert.equal(hitAt(30, g.cap + 5, { ...world, captions: null }), null, 'hidden captions');
});
