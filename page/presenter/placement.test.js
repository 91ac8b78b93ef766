import assert from 'node:assert/strict';
import { test } from 'node:test';
import { figureKey, placeFigure } from './placement.js';

const DEFAULTS = { width: 36, base: 100, gap: 0, side: 'right' };

test('the figure stands on its baseline at its side', () => {
  // A 400 × 800 source in a 1000 × 500 frame.
  const cases = [
    { name: 'defaults', settings: {}, want: { x: 640, y: -220, w: 360, h: 720 } },
    { name: 'left with a gap', settings: { side: 'left', gap: 5 }, want: { x: 50, y: -220, w: 360, h: 720 } },
    { name: 'right with a gap', settings: { gap: 5 }, want: { x: 590, y: -220, w: 360, h: 720 } },
    { name: 'baseline 120 % stands below the bottom', settings: { width: 20, base: 120 }, want: { x: 800, y: 200, w: 200, h: 400 } },
    { name: 'limits', settings: { width: 1, base: 1, gap: 90, side: 'left' }, want: { x: 500, y: -50, w: 50, h: 100 } },
    { name: 'upper limits', settings: { width: 300, base: 900 }, want: { x: 0, y: -1000, w: 1000, h: 2000 } },
  ];
  for (const { name, settings, want } of cases) {
    assert.deepEqual(placeFigure(1000, 500, { ...DEFAULTS, ...settings }, 400, 800), want, name);
  }
});

test('the cache key changes with everything the drawing depends on and nothing else', () => {
  const settings = { soften: true, shadow: true, trim: true, side: 'right', push: true, width: 36 };
  const key = figureKey('blob:a', { x: 3, y: 4, w: 100.4, h: 200.6 }, settings);
  assert.equal(key, 'blob:a|100|201|true|true|true|right');
  assert.equal(figureKey('blob:a', { x: 9, y: 9, w: 99.6, h: 201.2 }, { ...settings, push: false }), key);
  for (const change of [{ soften: false }, { shadow: false }, { trim: false }, { side: 'left' }]) {
    assert.notEqual(figureKey('blob:a', { x: 3, y: 4, w: 100, h: 201 }, { ...settings, ...change }), key, JSON.stringify(change));
  }
  assert.notEqual(figureKey('blob:b', { x: 3, y: 4, w: 100, h: 201 }, settings), key);
});
