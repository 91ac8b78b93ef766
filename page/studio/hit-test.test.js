import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hitTest } from './hit-test.js';

const W = 1000;
const H = 500;
// Square stickers 200 px wide at the centre; a wide one (3.4 : 1) turned a quarter.
const sticker = (id, fields) => ({ id, type: 'sticker', kind: 'like', x: 0.5, y: 0.5, w: 0.2, rot: 0, start: 0, end: 10, ...fields });
const captions = { x: 300, y: 400, w: 400, h: 50, px: 40 };

const hit = (point, { layers = [], t = 5, cap = null, scene = 2 } = {}) => hitTest(point, { t, W, H, layers, captions: cap, scene });

test('the topmost showing layer wins, with a margin of at least 8 px around its box', () => {
  const layers = [sticker('A'), sticker('B', { x: 0.55 })];
  const cases = [
    [{ x: 500, y: 250 }, { kind: 'layer', id: 'B' }],
    [{ x: 420, y: 250 }, { kind: 'layer', id: 'A' }],
    // A's box ends at 400; 10 px is its margin (5 % of 200).
    [{ x: 391, y: 250 }, { kind: 'layer', id: 'A' }],
    [{ x: 389, y: 250 }, { kind: 'scene', i: 2 }],
  ];
  for (const [point, expected] of cases) assert.deepEqual(hit(point, { layers }), expected, JSON.stringify(point));
  // A small layer still gets 8 px.
  const tiny = [sticker('T', { w: 0.02 })];
  assert.deepEqual(hit({ x: 517, y: 250 }, { layers: tiny }), { kind: 'layer', id: 'T' });
  assert.deepEqual(hit({ x: 519, y: 250 }, { layers: tiny }), { kind: 'scene', i: 2 });
});

test('a turned layer is hit inside its turned box, not its upright one', () => {
  // 340 × 100 px, turned upright: it now spans y 80…420 and x 450…550.
  const layers = [sticker('R', { kind: 'subscribe', w: 0.34, rot: 90 })];
  assert.deepEqual(hit({ x: 500, y: 100 }, { layers }), { kind: 'layer', id: 'R' });
  assert.deepEqual(hit({ x: 650, y: 250 }, { layers }), { kind: 'scene', i: 2 });
  assert.deepEqual(hit({ x: 500, y: 60 }, { layers }), { kind: 'scene', i: 2 });
  const turned45 = [sticker('D', { rot: 45 })];
  // The upright box's corner lies outside the turned square; its tip along the diagonal inside.
  assert.deepEqual(hit({ x: 595, y: 155 }, { layers: turned45 }), { kind: 'scene', i: 2 });
  assert.deepEqual(hit({ x: 630, y: 250 }, { layers: turned45 }), { kind: 'layer', id: 'D' });
});

test('hidden layers and layers not showing at t are passed over; at its end a layer is gone', () => {
  const below = sticker('Below');
  const cases = [
    [sticker('Top', { hidden: true }), 5, 'Below'],
    [sticker('Top', { start: 6 }), 5, 'Below'],
    [sticker('Top', { end: 5 }), 5, 'Below'],
    [sticker('Top', { end: 5.01 }), 5, 'Top'],
    [sticker('Top', { start: 5 }), 5, 'Top'],
  ];
  for (const [top, t, id] of cases) {
    assert.deepEqual(hit({ x: 500, y: 250 }, { layers: [below, top], t }), { kind: 'layer', id }, JSON.stringify(top));
  }
  assert.deepEqual(hit({ x: 500, y: 250 }, { layers: [sticker('Top', { hidden: true })] }), { kind: 'scene', i: 2 });
});

test('the captions come first, with 0.3 font sizes of room; without a scene nothing is hit', () => {
  const layers = [sticker('Over', { y: 0.85, w: 0.6 })];
  assert.deepEqual(hit({ x: 500, y: 420 }, { layers, cap: captions }), { kind: 'cap' });
  assert.deepEqual(hit({ x: 289, y: 420 }, { cap: captions }), { kind: 'cap' });
  assert.deepEqual(hit({ x: 287, y: 420 }, { cap: captions }), { kind: 'scene', i: 2 });
  assert.deepEqual(hit({ x: 500, y: 389 }, { cap: captions, scene: -1 }), { kind: 'cap' });
  assert.equal(hit({ x: 500, y: 387 }, { cap: captions, scene: -1 }), null);
  // Captions that do not show leave the layer under them.
  assert.deepEqual(hit({ x: 500, y: 420 }, { layers }), { kind: 'layer', id: 'Over' });
});
