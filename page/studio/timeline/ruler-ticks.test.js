import assert from 'node:assert/strict';
import { test } from 'node:test';
import { majorStep, rulerTicks } from './ruler-ticks.js';

test('the major step is the first at least 64 pixels wide, else 1200 s', () => {
  for (const [pxs, step] of [[320, 0.5], [128, 0.5], [127, 1], [64, 1], [40, 2], [12.8, 5], [6.4, 10], [4, 30], [2, 60], [0.5, 300], [0.1, 1200], [0.01, 1200]]) {
    assert.equal(majorStep(pxs), step, `${pxs} px/s`);
  }
});

test('ticks run from the first at or left of the view to the first beyond it', () => {
  const ticks = rulerTicks(100, 200, 40);
  assert.equal(ticks[0].time, 2.4);
  assert.equal(ticks[0].x, Math.round(2.4 * 40 - 100) + 0.5);
  assert.ok(ticks.at(-1).x > 200 && ticks.at(-2).x <= 200);
  assert.deepEqual(ticks.filter((t) => t.major).map((t) => t.label), ['0:04', '0:06']);
  assert.ok(ticks.filter((t) => !t.major).every((t) => t.label === null));
});

test('half-second steps leave the half seconds unlabelled', () => {
  const majors = rulerTicks(0, 700, 320).filter((t) => t.major);
  assert.deepEqual(majors.map((t) => [t.time, t.label]), [[0, '0:00'], [0.5, null], [1, '0:01'], [1.5, null], [2, '0:02']]);
});

test('tick times are rounded to a thousandth of a second', () => {
  const ticks = rulerTicks(3000, 200, 320);
  assert.ok(ticks.every((t) => Math.round(t.time * 1000) === t.time * 1000));
  assert.ok(ticks.some((t) => t.time === 9.4));
});
