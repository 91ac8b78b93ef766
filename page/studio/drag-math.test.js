import assert from 'node:assert/strict';
import { test } from 'node:test';
import { capMoveTo, capScaleTo, dragStarted, moveTo, scaleTo, turnTo } from './drag-math.js';

const W = 1920;
const H = 1080;

test('a press counts as a drag only from 3 canvas pixels away', () => {
  const drag = { x: 100, y: 100 };
  for (const [point, started] of [[{ x: 102, y: 100 }, false], [{ x: 102, y: 102 }, false], [{ x: 103, y: 100 }, true], [{ x: 100, y: 96 }, true]]) {
    assert.equal(dragStarted(drag, point), started, JSON.stringify(point));
  }
});

test('moving a layer snaps to the centre lines unless snapping is off, and stops half a frame out', () => {
  const drag = { x: 960, y: 540, lx: 0.3, ly: 0.3 };
  const cases = [
    // pointer, snap, expected
    [{ x: 960 + 0.207 * W, y: 540 }, true, { x: 0.5, y: 0.3, guideV: true, guideH: false }],
    [{ x: 960 + 0.207 * W, y: 540 }, false, { x: 0.507, y: 0.3, guideV: false, guideH: false }],
    [{ x: 960 + 0.22 * W, y: 540 + 0.195 * H }, true, { x: 0.52, y: 0.5, guideV: false, guideH: true }],
    [{ x: 960 + 0.22 * W, y: 540 + 0.18 * H }, true, { x: 0.52, y: 0.48, guideV: false, guideH: false }],
    [{ x: 960 + 5 * W, y: 540 - 3 * H }, true, { x: 1.5, y: -0.5, guideV: false, guideH: false }],
    [{ x: 960 - 5 * W, y: 540 + 3 * H }, true, { x: -0.5, y: 1.5, guideV: false, guideH: false }],
  ];
  for (const [point, snap, expected] of cases) {
    const got = moveTo(drag, point, W, H, snap);
    assert.deepEqual({ ...got, x: +got.x.toFixed(6), y: +got.y.toFixed(6) }, expected, JSON.stringify({ point, snap }));
  }
});

test('pulling a corner scales the width by the distance from the centre, between 0.02 and 3', () => {
  const drag = { cx: 500, cy: 500, dist: 100, w: 0.4 };
  for (const [point, w] of [[{ x: 650, y: 500 }, 0.6], [{ x: 500, y: 550 }, 0.2], [{ x: 500, y: 501 }, 0.02], [{ x: 2000, y: 500 }, 3]]) {
    assert.equal(+scaleTo(drag, point).toFixed(6), w, JSON.stringify(point));
  }
  // A press right on the centre divides by 1, not by nothing.
  assert.equal(scaleTo({ ...drag, dist: 0 }, { x: 500, y: 500.5 }), 0.2);
});

test('turning snaps near the right angles and wraps past 180', () => {
  // Pressed straight right of the centre with the layer at `rot`; the pointer goes to `deg`.
  const at = (deg) => ({ x: 500 + 100 * Math.cos((deg * Math.PI) / 180), y: 500 + 100 * Math.sin((deg * Math.PI) / 180) });
  const cases = [
    // saved rot, pointer angle, expected
    [0, 87, 90],
    [0, 85.5, 86],
    [90, 88, 180],
    [170, 25, -165],
    // 183° is −177°, which is close enough to −180° to snap there.
    [170, 13, -180],
    [0, -3.9, 0],
    [0, -176.5, -180],
    [-100, -45, -145],
  ];
  for (const [rot, deg, expected] of cases) {
    assert.equal(turnTo({ cx: 500, cy: 500, rot, angle: 0 }, at(deg)), expected, `${rot} + ${deg}`);
  }
});

test('moving the captions writes whole percents and snaps the side shift near the centre, snapping or not', () => {
  const drag = { x: 960, y: 900, centre: 900, shift: 10, W, H };
  const cases = [
    [{ x: 960, y: 900 }, { ovPos: 83, ovX: 10, guideV: false }],
    [{ x: 960 - 0.1 * W, y: 900 }, { ovPos: 83, ovX: 0, guideV: true }],
    [{ x: 960 - 0.089 * W, y: 900 }, { ovPos: 83, ovX: 0, guideV: true }],
    [{ x: 960 - 0.087 * W, y: 900 }, { ovPos: 83, ovX: 1, guideV: false }],
    [{ x: 960 - 0.111 * W, y: 900 }, { ovPos: 83, ovX: 0, guideV: true }],
    [{ x: 960 + W, y: 900 + H }, { ovPos: 97, ovX: 45, guideV: false }],
    [{ x: 960 - W, y: -900 }, { ovPos: 3, ovX: -45, guideV: false }],
  ];
  for (const [point, expected] of cases) {
    assert.deepEqual(capMoveTo(drag, point), expected, JSON.stringify(point));
  }
});

test('pulling a caption corner sizes in halves between 2 and 30 percent', () => {
  const drag = { cx: 960, cy: 900, dist: 200, size: 8 };
  for (const [point, size] of [[{ x: 1260, y: 900 }, 12], [{ x: 1110, y: 900 }, 6], [{ x: 1165, y: 900 }, 8], [{ x: 961, y: 900 }, 2], [{ x: 9000, y: 900 }, 30]]) {
    assert.equal(capScaleTo(drag, point), size, JSON.stringify(point));
  }
});
