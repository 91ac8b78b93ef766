import assert from 'node:assert/strict';
import { test } from 'node:test';
import { captionPlace, presenterPlace } from './placement.js';

const WIDE = [1920, 1080];
const SQUARE = [1080, 1080];
const TALL = [1080, 1920];
const near = (a, b, msg) => {
  for (const k of Object.keys(b)) assert.ok(Math.abs(a[k] - b[k]) < 1e-9, `${msg} ${k}: ${a[k]} vs ${b[k]}`);
  assert.deepEqual(Object.keys(a).sort(), Object.keys(b).sort(), msg);
};

test('presenterPlace: every shape, side and frame shape', () => {
  const cases = [
    ['circle', 'right', WIDE, 0.8, { x: 0.86, y: 0.76, w: 0.22 }],
    ['circle', 'left', SQUARE, 0.8, { x: 0.14, y: 0.76, w: 0.22 }],
    ['circle', 'left', TALL, 0.8, { x: 0.5, y: 0.2, w: 0.42 }],
    ['rounded', 'right', SQUARE, 0.8, { x: 0.83, y: 0.68, w: 0.26 }],
    ['square', 'left', WIDE, 0.8, { x: 0.17, y: 0.68, w: 0.26 }],
    ['square', 'right', TALL, 0.8, { x: 0.5, y: 0.24, w: 0.5 }],
    ['rounded', 'left', TALL, 0.8, { x: 0.5, y: 0.24, w: 0.5 }],
    // The cut-out's height share: w × W / aspect / H, standing on the bottom edge.
    ['cutout', 'right', WIDE, 0.8, { x: 0.81, y: 1 - (0.34 * 1920) / 0.8 / 1080 / 2 + 0.005, w: 0.34 }],
    ['cutout', 'left', WIDE, 2, { x: 0.19, y: 1 - (0.34 * 1920) / 2 / 1080 / 2 + 0.005, w: 0.34 }],
    ['cutout', 'left', SQUARE, 0.5, { x: 0.19, y: 1 - 0.34 / 0.5 / 2 + 0.005, w: 0.34 }],
    ['cutout', 'right', TALL, 0.8, { x: 0.5, y: 1 - (0.58 * 1080) / 0.8 / 1920 / 2 + 0.005, w: 0.58 }],
  ];
  for (const [shape, side, frame, aspect, want] of cases) {
    near(presenterPlace(shape, side, frame, aspect), want, `${shape} ${side} ${frame}`);
  }
});

test('captionPlace: out of the presenter\'s way, or the template\'s own place', () => {
  const zero = { ovSize: 0, ovPos: 0, ovX: 0 };
  const cases = [
    [null, WIDE, zero],
    [null, TALL, zero],
    [{ shape: 'cutout', x: 0.81 }, WIDE, { ...zero, ovX: -14 }],
    [{ shape: 'cutout', x: 0.19 }, SQUARE, { ...zero, ovX: 14 }],
    [{ shape: 'cutout', x: 0.55 }, WIDE, { ...zero, ovPos: 30 }],
    [{ shape: 'cutout', x: 0.45 }, WIDE, { ...zero, ovPos: 30 }],
    [{ shape: 'circle', x: 0.86 }, WIDE, zero],
    [{ shape: 'rounded', x: 0.17 }, WIDE, zero],
    [{ shape: 'circle', x: 0.5 }, TALL, { ...zero, ovPos: 62 }],
    [{ shape: 'cutout', x: 0.5 }, TALL, { ...zero, ovPos: 40 }],
    [{ shape: 'square', x: 0.5 }, TALL, { ...zero, ovPos: 40 }],
  ];
  for (const [presenter, frame, want] of cases) assert.deepEqual(captionPlace(presenter, frame), want, JSON.stringify([presenter, frame]));
});
