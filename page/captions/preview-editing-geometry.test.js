import assert from 'node:assert/strict';
import { test } from 'node:test';
import { dragPlacement, editFieldPlace, overCaption, previewPoint, wheelSize } from './preview-editing-geometry.js';

test('previewPoint scales the displayed rectangle to frame pixels', () => {
  const rect = { left: 100, top: 50, width: 960, height: 540 };
  const cases = [
    [[100, 50], { x: 0, y: 0 }],
    [[1060, 590], { x: 1920, y: 1080 }],
    [[580, 320], { x: 960, y: 540 }],
    [[90, 40], { x: -20, y: -20 }],
  ];
  for (const [[cx, cy], expected] of cases) assert.deepEqual(previewPoint(rect, 1920, 1080, cx, cy), expected, `${cx},${cy}`);
});

test('overCaption takes the box grown by 0.35 font sizes, never while rendering or without a box', () => {
  const box = { x: 500, y: 700, w: 900, h: 200, px: 100 };
  const cases = [
    [box, { x: 950, y: 800 }, false, true],
    [box, { x: 465, y: 665 }, false, true],
    [box, { x: 1435, y: 935 }, false, true],
    [box, { x: 464, y: 800 }, false, false],
    [box, { x: 1436, y: 800 }, false, false],
    [box, { x: 950, y: 664 }, false, false],
    [box, { x: 950, y: 936 }, false, false],
    [box, { x: 950, y: 800 }, true, false],
    [null, { x: 950, y: 800 }, false, false],
  ];
  for (const [b, point, rendering, expected] of cases) {
    assert.equal(overCaption(b, point, rendering), expected, JSON.stringify({ point, rendering, box: Boolean(b) }));
  }
});

test('a drag moves the block centre and the side shift in whole percent, held in range', () => {
  const start = { x: 960, y: 800, centre: 777.6, shift: 10 };
  const cases = [
    [{ x: 960, y: 800 }, { ovPos: 72, ovX: 10 }],
    [{ x: 1152, y: 584 }, { ovPos: 52, ovX: 20 }],
    [{ x: 700, y: 900 }, { ovPos: 81, ovX: -4 }],
    [{ x: -3000, y: 5000 }, { ovPos: 97, ovX: -45 }],
    [{ x: 5000, y: -5000 }, { ovPos: 3, ovX: 45 }],
    [{ x: 969.6, y: 800 }, { ovPos: 72, ovX: 11 }],
  ];
  for (const [point, expected] of cases) assert.deepEqual(dragPlacement(start, point, 1920, 1080), expected, JSON.stringify(point));
});

test('a wheel step changes the size by a half, from the template size when the control is 0', () => {
  const cases = [
    // [control, template size, deltaY, expected]
    [0, 0.085, -100, 9],
    [0, 0.085, 100, 8],
    [0, 0.046, -100, 5],
    [0, 0.046, 100, 4],
    [0, 0.062, -3, 6.5],
    [12.5, 0.085, -100, 13],
    [12.3, 0.085, -100, 13],
    [12.3, 0.085, 100, 12],
    [30, 0.085, -100, 30],
    [29.8, 0.085, -100, 30],
    [2, 0.085, 100, 2],
    [2.4, 0.085, 100, 2],
    [-4, 0.1, -100, 10.5],
    [12.5, 0.085, 0, null],
  ];
  for (const [current, size, deltaY, expected] of cases) {
    assert.equal(wheelSize(current, size, deltaY), expected, `${current} ${size} ${deltaY}`);
  }
});

test('the words field sits over the caption inside the preview box, at least 4 px in and 200 px wide', () => {
  const frame = { left: 20, top: 300, width: 1000 };
  const cases = [
    // Canvas shown at half size, 40 px in from the box.
    [{ left: 60, top: 300, width: 960 }, { x: 500, y: 700, w: 900 }, { left: 282, top: 342, width: 490 }],
    // Near the top-left corner the field stays 4 px inside.
    [{ left: 20, top: 300, width: 960 }, { x: 4, y: 2, w: 900 }, { left: 4, top: 4, width: 490 }],
    // A short caption still gets a 200 px field; a wide one stops 16 px short of the box.
    [{ left: 60, top: 300, width: 960 }, { x: 900, y: 700, w: 100 }, { left: 482, top: 342, width: 200 }],
    [{ left: 20, top: 300, width: 1920 }, { x: 10, y: 700, w: 1900 }, { left: 4, top: 692, width: 984 }],
  ];
  for (const [canvas, box, expected] of cases) assert.deepEqual(editFieldPlace(canvas, frame, box, 1920), expected, JSON.stringify(box));
});
