import assert from 'node:assert/strict';
import { test } from 'node:test';
import { layoutCaption } from './layout.js';
import { barRect, blockTop, boxRect, centreX, fitCaption, paintReach, referenceHeight } from './placement.js';
import { templateById } from './templates.js';
import { measuringContext, timedCaption } from './test-support/measure.js';

const near = (a, b, what) => assert.ok(Math.abs(a - b) < 1e-9, `${what}: ${a} ≠ ${b}`);
const ink = templateById('ink');

test('portrait frames take their reference height from the width', () => {
  for (const [W, H, refH] of [[1920, 1080, 1080], [1080, 1920, 1242], [1080, 1080, 1080], [720, 1280, 828]]) {
    near(referenceHeight(W, H), refH, `${W}×${H}`);
  }
});

test('a caption too long for its lines shrinks by 0.9 until it fits', () => {
  const tpl = { ...ink, size: 0.1, maxLines: 2 };
  const caption = timedCaption('aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll');
  const { layout, px } = fitCaption(measuringContext(), caption, tpl, 1000, 1000, null, new Map());
  const k = Math.round(Math.log(px / 100) / Math.log(0.9));
  assert.ok(k >= 1, 'it had to shrink');
  near(px, 100 * 0.9 ** k, 'a power of 0.9 of the full size');
  assert.ok(layout.lines.length <= 2 && layout.widest <= 1000.5);
  const bigger = layoutCaption(measuringContext(), caption, tpl, px / 0.9, 1000, null, new Map());
  assert.ok(bigger.lines.length > 2, 'one step bigger would not fit');
});

test('a caption that never fits stops after ten layouts at the tenth size', () => {
  // Two words on a one-line template: each stands alone on its line at any size.
  const tpl = { ...ink, size: 0.1, maxLines: 1 };
  const cache = new Map();
  const { layout, px } = fitCaption(measuringContext(), timedCaption('wide words'), tpl, 1000, 10, null, cache);
  near(px, 100 * 0.9 ** 9, 'tenth size');
  assert.equal(cache.size, 10, 'ten layouts made');
  assert.equal(layout.lines.length, 2);
});

test('a caption that fits keeps the full size', () => {
  const { px } = fitCaption(measuringContext(), timedCaption('hi'), { ...ink, size: 0.085 }, 1080, 1651.2, null, new Map());
  near(px, 91.8, 'px');
});

test('the block centre follows band and shift but the widest line stays inside the frame', () => {
  const W = 1920;
  const band = { x0: 0.07 * W, x1: 0.93 * W };
  const cases = [
    [band, 0, 1000, 960], [band, 0.1, 1000, 1152], [band, 0.45, 1000, 0.99 * W - 500], [band, -0.45, 1000, 0.01 * W + 500],
    [band, 0, 1900, 0.01 * W + 950], [{ x0: 0.05 * W, x1: 0.4 * W }, 0, 400, 0.225 * W],
  ];
  for (const [b, shift, widest, cx] of cases) near(centreX(b, shift, W, widest), cx, `shift ${shift}, widest ${widest}`);
  near(centreX(band, 0.45, W, 1000, 40), W - 0.01 * W - 40 - 500, 'with paint reach');
  near(centreX(band, 0, W, 1850, 40), 0.01 * W + 40 + 925, 'too wide with its paint');

  for (const [w] of [[1920], [1080], [720]]) {
    for (let shift = -0.45; shift <= 0.45; shift += 0.05) {
      for (const widest of [0, 0.3 * w, 0.86 * w, 0.9 * w]) {
        for (const reach of [0, 0.04 * w]) {
          const cx = centreX({ x0: 0.07 * w, x1: 0.93 * w }, shift, w, widest, reach);
          const inset = 0.01 * w + reach - 1e-9;
          assert.ok(cx - widest / 2 >= inset && cx + widest / 2 <= w - inset, `${w} ${shift} ${widest} ${reach}`);
        }
      }
    }
  }
});

test('the paint reach covers the box, or the outline with its shadow or glow', () => {
  const cases = [
    ['ink', 42, 18.9], ['typewriter', 45, 20.25], ['bold-yellow', 40, 34], ['neon', 57.5, 48.5],
    ['clean-sub', 37, 21], ['minimal', 48, 20.5], ['marker', 14, 6.5],
  ];
  for (const [id, x, y] of cases) {
    const reach = paintReach(templateById(id), 100);
    near(reach.x, x, `${id} x`);
    near(reach.y, y, `${id} y`);
  }
});

test('the block is centred on its position and kept between 3 % and 97 % of the height', () => {
  const cases = [
    [0.72, 1080, 200, 677.6], [0.01, 1080, 200, 32.4], [0.98, 1080, 200, 847.6], [0.5, 1080, 1015, 32.5],
    [0.5, 1080, 1050, 32.4], [0.72, 1920, 0, 1382.4],
  ];
  for (const [pos, H, blockH, top] of cases) near(blockTop(pos, H, blockH), top, `pos ${pos} block ${blockH}`);
  for (const [pos, blockH, top] of [[0.01, 200, 52.4], [0.98, 200, 827.6], [0.5, 200, 440], [0.5, 1000, 52.4]]) {
    near(blockTop(pos, 1080, blockH, 20), top, `pos ${pos} block ${blockH} with paint`);
  }
});

test('the box pads the block and the bar sits under its word', () => {
  const box = boxRect(ink.box, 100, 500, 400, 200, 236);
  for (const [key, value] of Object.entries({ x: 258, y: 181.1, w: 484, h: 273.8, r: 14 })) near(box[key], value, `box ${key}`);
  const bar = barRect(templateById('underline').bar, 100, 10, 50, 200);
  for (const [key, value] of Object.entries({ x: 5, y: 92, w: 210, h: 10 })) near(bar[key], value, `bar ${key}`);
});
