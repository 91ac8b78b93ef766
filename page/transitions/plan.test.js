import assert from 'node:assert/strict';
import { test } from 'node:test';
import { TRANSITIONS } from './table.js';
import { transitionPlan, whipProgress } from './plan.js';

const W = 1000;
const H = 500;
const WHOLE = { alpha: 1, dx: 0, dy: 0, scale: 1, turn: 0, blur: 0, clip: null };
const near = (a, b) => Math.abs(a - b) < 1e-9;

// Each part of `got` equals `want`'s given fields, the rest being those of an untouched scene.
function samePart(got, want, label) {
  if (want === null) return assert.equal(got, null, label);
  const full = { ...WHOLE, ...want };
  for (const key of Object.keys(WHOLE)) {
    if (typeof full[key] === 'number') assert.ok(near(got[key], full[key]), `${label} ${key}: ${got[key]}, want ${full[key]}`);
    else assert.deepEqual(got[key], full[key], `${label} ${key}`);
  }
}

test('each transition at a quarter, the middle and three quarters', () => {
  // e = edEase(p): 0.125 at p 0.25, 0.5 at 0.5, 0.875 at 0.75.
  const s = Math.sin(Math.PI / 4);
  const cases = [
    ['zoom', 0.25, { scale: 1.075 }, { scale: 1.35 - 0.35 * 0.125, alpha: 0.125 }],
    ['zoom', 0.5, { scale: 1.3, blur: 3 }, { scale: 1.175, alpha: 0.5 }],
    ['zoom', 0.75, { scale: 1.525, blur: 5.3 }, { scale: 1.35 - 0.35 * 0.875, alpha: 0.875 }],
    ['slideL', 0.25, { dx: -125 }, { dx: 875 }],
    ['slideU', 0.75, { dy: -437.5 }, { dy: 62.5 }],
    ['whip', 0.25, { dx: -125, blur: 8.5 }, { dx: 875, blur: 8.5 }],
    ['whip', 0.5, { dx: -500, blur: 12 }, { dx: 500, blur: 12 }],
    ['flash', 0.25, {}, null], ['flash', 0.5, null, {}], ['dipBlack', 0.75, null, {}],
    ['glitch', 0.25, {}, null], ['glitch', 0.75, null, {}],
    ['wipe', 0.25, {}, { clip: { rect: [0, 0, 125, H] } }],
    ['circle', 0.5, {}, { clip: { circle: (0.5 * Math.hypot(W, H)) / 2 } }],
    ['blur', 0.25, { blur: Math.round(s * 100) / 10 }, { blur: 7.1, alpha: 0.125 }],
    ['blur', 0.5, { blur: 10 }, { blur: 10, alpha: 0.5 }],
    ['spin', 0.5, { turn: 45, scale: 1.5, alpha: 0.5 }, { turn: -45, scale: 0.75, alpha: 0.5 }],
    ['fade', 0.25, {}, { alpha: 0.25 }],
    ['unknown', 0.75, {}, { alpha: 0.75 }],
  ];
  for (const [id, p, a, b] of cases) {
    const plan = transitionPlan(id, p, W, H);
    samePart(plan.a, a, `${id} ${p} outgoing`);
    samePart(plan.b, b, `${id} ${p} incoming`);
  }
});

test('white flash and dip to black peak at the middle; glitch shows from 0.15 to 0.85', () => {
  const cases = [
    ['flash', 0, 'rgba(255,255,255,0.000)'], ['flash', 0.25, 'rgba(255,255,255,0.500)'], ['flash', 0.5, 'rgba(255,255,255,1.000)'],
    ['dipBlack', 0.5, 'rgba(0,0,0,1.000)'], ['dipBlack', 0.9, 'rgba(0,0,0,0.200)'], ['fade', 0.5, null], ['glitch', 0.5, null],
  ];
  for (const [id, p, cover] of cases) assert.equal(transitionPlan(id, p, W, H).cover, cover, `${id} ${p}`);
  const glitching = [[0.1, false], [0.15, false], [0.2, true], [0.5, true], [0.84, true], [0.85, false], [1, false]];
  for (const [p, on] of glitching) assert.equal(transitionPlan('glitch', p, W, H).glitch, on, `glitch at ${p}`);
  for (const { id } of TRANSITIONS.filter((row) => row.id !== 'glitch')) assert.equal(transitionPlan(id, 0.5, W, H).glitch, false, id);
});

test('at p = 0 the outgoing scene shows untouched, at p = 1 the incoming one', () => {
  for (const { id } of TRANSITIONS) {
    const start = transitionPlan(id, 0, W, H);
    samePart(start.a, {}, `${id} at 0`);
    // The incoming scene is absent, see-through, outside the frame or clipped to nothing.
    const b = start.b;
    const hidden = !b || b.alpha === 0 || Math.abs(b.dx) >= W || Math.abs(b.dy) >= H
      || (b.clip?.rect && b.clip.rect[2] === 0) || b.clip?.circle === 0;
    assert.ok(hidden, `${id} at 0 shows the incoming scene: ${JSON.stringify(b)}`);
    assert.ok(!start.cover || start.cover.endsWith(',0.000)'), `${id} at 0 cover ${start.cover}`);
    const end = transitionPlan(id, 1, W, H);
    samePart(end.b, id === 'wipe' ? { clip: { rect: [0, 0, W, H] } } : id === 'circle' ? { clip: { circle: Math.hypot(W, H) / 2 } } : {}, `${id} at 1`);
  }
});

test('the whip swings with ease-in-out on p', () => {
  const cases = [[0, 0], [0.25, 0.125], [0.5, 0.5], [0.75, 0.875], [1, 1]];
  for (const [p, q] of cases) assert.ok(near(whipProgress(p), q), `${p}: ${whipProgress(p)}`);
});
