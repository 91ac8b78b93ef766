import assert from 'node:assert/strict';
import { test } from 'node:test';
import { cardMotion, stripIndex } from './card-motion.js';

const near = (a, b) => Math.abs(a - b) < 1e-9;

test('a card pushes in and out over nine seconds, each card 1.3 s further on', () => {
  const cases = [
    // t, k, phase, zoom
    [0, 0, 0, 1.03],
    [4.5, 0, 0.5, 1.14],
    [9, 0, 0, 1.03],
    [2.25, 0, 0.25, 1.085],
    [0, 1, 1.3 / 9, 1.03 + 0.11 * (0.5 - 0.5 * Math.cos(2 * Math.PI * 1.3 / 9))],
    [3.2, 1, 0.5, 1.14],
    [8, 3, (11.9 % 9) / 9, 1.03 + 0.11 * (0.5 - 0.5 * Math.cos(2 * Math.PI * (2.9 / 9)))],
  ];
  for (const [t, k, phase, zoom] of cases) {
    const m = cardMotion(t, k);
    assert.ok(near(m.phase, phase), `phase at ${t}, ${k}: ${m.phase}`);
    assert.ok(near(m.zoom, zoom), `zoom at ${t}, ${k}: ${m.zoom}`);
  }
});

test('the focus drifts around the middle, within 12 % across and 8 % down', () => {
  const cases = [
    [0, 0, 0.5, 0.58],
    [0, 2, 0.5 + 0.12 * Math.sin(0.7), 0.5 + 0.08 * Math.cos(0.54)],
    [Math.PI / 0.7, 0, 0.62, 0.5 + 0.08 * Math.cos((0.27 * Math.PI) / 0.7)],
  ];
  for (const [t, k, fx, fy] of cases) {
    const m = cardMotion(t, k);
    assert.ok(near(m.fx, fx) && near(m.fy, fy), `focus at ${t}, ${k}: ${m.fx}, ${m.fy}`);
  }
  for (let t = 0; t < 60; t += 0.37) {
    const m = cardMotion(t, 4);
    assert.ok(m.fx >= 0.38 && m.fx <= 0.62 && m.fy >= 0.42 && m.fy <= 0.58 && m.zoom >= 1.03 && m.zoom <= 1.14);
  }
});

test('the caption strip walks through the five words about twice a second', () => {
  const cases = [
    [0, 0, 0], [0.45, 0, 0], [0.46, 0, 1], [1, 0, 2], [2, 0, 4], [2.3, 0, 0],
    [0, 3, 3], [0.5, 3, 4], [1, 3, 0], [0, 7, 2],
  ];
  for (const [t, k, strip] of cases) assert.equal(stripIndex(t, k), strip, `strip at ${t}, ${k}`);
});
