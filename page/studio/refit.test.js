import assert from 'node:assert/strict';
import { test } from 'node:test';
import { refitLayers, refitWidth } from './refit.js';

const WIDE = [1920, 1080];
const TALL = [1080, 1920];
const SQUARE = [1080, 1080];
const near = (a, b) => Math.abs(a - b) < 1e-9;

test('a width goes ×1.9 into a tall frame and ÷1.9 back, held between 0.03 and 1.2', () => {
  const cases = [
    // w, there (tall), back (wide)
    [0.45, 0.855, 0.45],
    [0.3, 0.57, 0.3],
    // Held at 1.2 going tall, so it comes back smaller.
    [0.7, 1.2, 1.2 / 1.9],
    [0.01, 0.03, 0.03],
  ];
  for (const [w, there, back] of cases) {
    const tall = refitWidth(w, true);
    assert.ok(near(tall, there), `${w} → ${tall}`);
    assert.ok(near(refitWidth(tall, false), back), `${tall} → back`);
  }
  assert.ok(near(refitWidth(0.03, false), 0.03));
});

test('only a change between tall and not tall re-fits', () => {
  const cases = [[WIDE, SQUARE, false], [SQUARE, WIDE, false], [WIDE, TALL, true], [TALL, SQUARE, true], [TALL, TALL, false]];
  for (const [from, to, refits] of cases) {
    const layers = [{ type: 'text', w: 0.45 }];
    assert.equal(refitLayers(layers, from, to, () => ({})), refits);
    assert.ok(near(layers[0].w, refits ? (to[1] > to[0] ? 0.855 : 0.45 / 1.9) : 0.45));
  }
});

test('presenters take their place on their side; circle waves follow the first presenter', () => {
  const asked = [];
  const place = (shape, side) => {
    asked.push([shape, side]);
    return side === 'left' ? { x: 0.5, y: 0.2, w: 0.42 } : { x: 0.5, y: 0.3, w: 0.5 };
  };
  const layers = [
    { type: 'presenter', shape: 'circle', x: 0.14, y: 0.76, w: 0.22 },
    { type: 'presenter', shape: 'rounded', x: 0.83, y: 0.68, w: 0.26 },
    { type: 'wave', style: 'circle', x: 0.14, y: 0.76, w: 0.32 },
    { type: 'wave', style: 'bars', x: 0.5, y: 0.9, w: 0.4 },
  ];
  refitLayers(layers, WIDE, TALL, place);
  assert.deepEqual(asked, [['circle', 'left'], ['rounded', 'right']]);
  assert.deepEqual(layers[0], { type: 'presenter', shape: 'circle', x: 0.5, y: 0.2, w: 0.42 });
  assert.ok(near(layers[2].w, 1.45 * 0.42) && layers[2].x === 0.5 && layers[2].y === 0.2);
  assert.ok(near(layers[3].w, 0.76));
});

test('without a presenter a circle wave is re-sized like any layer', () => {
  const layers = [{ type: 'wave', style: 'circle', x: 0.3, y: 0.3, w: 0.2 }];
  refitLayers(layers, TALL, WIDE, () => ({}));
  assert.ok(near(layers[0].w, 0.2 / 1.9) && layers[0].x === 0.3);
});
