import assert from 'node:assert/strict';
import { test } from 'node:test';
import { cutTime, moveSpan, scenePressTime, trimEnd, trimStart } from './drag-rules.js';
import { snapTime } from './snap.js';

const snapTo = (points, pxs = 40) => (t) => snapTime(t, points, pxs, true);
const none = (t) => t;
const close = (got, want, why) => {
  for (const k of Object.keys(want)) assert.ok(Math.abs(got[k] - want[k]) < 1e-9, `${why}: ${k} ${got[k]} ≠ ${want[k]}`);
};

test('"lmove": the start snaps first, else the end; held inside the project', () => {
  const saved = { start: 2, end: 4 };
  const cases = [
    [1, none, 20, { start: 3, end: 5 }, 'a plain move keeps the length'],
    [-5, none, 20, { start: 0, end: 2 }, 'held at 0'],
    [30, none, 20, { start: 18, end: 20 }, 'held at D − length'],
    [1.1, snapTo([3]), 20, { start: 3, end: 5 }, 'the start snaps'],
    [0.9, snapTo([5]), 20, { start: 3, end: 5 }, 'the end snaps'],
    [1, snapTo([3.15, 5.1]), 20, { start: 3.15, end: 5.15 }, 'the start wins over the end'],
    [17.9, snapTo([20.1]), 20, { start: 18, end: 20 }, 'an end snapped beyond D is held back'],
  ];
  for (const [dt, snap, D, want, why] of cases) close(moveSpan(saved, dt, D, snap), want, why);
});

test('"lmove": a layer longer than the project stays at 0', () => {
  close(moveSpan({ start: 0, end: 12 }, 3, 10, none), { start: 0, end: 12 }, 'moved right');
  close(moveSpan({ start: 0, end: 12 }, -3, 10, snapTo([0.1])), { start: 0, end: 12 }, 'moved left, snapping');
});

test('trims keep 0.2 s at least and stay inside the project', () => {
  assert.equal(trimStart({ start: 2 }, 4, 1, none), 3);
  assert.equal(trimStart({ start: 2 }, 4, 5, none), 3.8);
  assert.equal(trimStart({ start: 2 }, 4, -5, none), 0);
  assert.equal(trimStart({ start: 2 }, 4, 0.9, snapTo([3])), 3);
  assert.equal(trimEnd({ end: 4 }, 2, -1, 10, none), 3);
  assert.equal(trimEnd({ end: 4 }, 2, -5, 10, none), 2.2);
  assert.equal(trimEnd({ end: 4 }, 2, 9, 10, none), 10);
  assert.equal(trimEnd({ end: 4 }, 2, 1.1, 10, snapTo([5])), 5);
});

test('"edge": the cut stays 0.3 s inside both scenes', () => {
  const a = { start: 2, end: 5 };
  const b = { start: 5, end: 8 };
  for (const [t, snap, want] of [[6, none, 6], [1, none, 2.3], [2.29, none, 2.3], [9, none, 7.7], [7.71, none, 7.7], [3.9, snapTo([4]), 4], [7.6, snapTo([7.75]), 7.7]]) {
    assert.ok(Math.abs(cutTime(t, a, b, snap) - want) < 1e-9, `${t} → ${want}`);
  }
});

test('a scene pressed without moving shows the pressed time, 0.02 after its start and 0.05 before its end at most', () => {
  const scene = { start: 4, end: 6 };
  for (const [t, want] of [[5, 5], [4, 4.02], [6, 5.95], [5.99, 5.95]]) assert.ok(Math.abs(scenePressTime(t, scene) - want) < 1e-9, `${t}`);
});
