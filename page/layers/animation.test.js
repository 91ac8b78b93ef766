import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { animState, edEase } from './animation.js';

const STILL = { s: 1, al: 1, dx: 0, dy: 0, rot: 0, reveal: 1 };

function near(actual, expected, label) {
  for (const [key, value] of Object.entries(expected)) {
    assert.ok(Math.abs(actual[key] - value) < 1e-6, `${label}: ${key} ${actual[key]} ≠ ${value}`);
  }
}

describe('animState', () => {
  // A 4 s layer from 10 s with no way out, so only the way in shows. In-animations last 0.45 s
  // (the typewriter here 1.6 s); midway the cubic ease-out stands at 0.875.
  const IN = [
    ['pop', 0, { s: 0.25, al: 0 }],
    ['pop', 0.225, { s: 1.065773125, al: 1 }],
    ['fade', 0, { al: 0 }],
    ['fade', 0.225, { al: 0.875 }],
    ['slideUp', 0, { dy: 0.1, al: 0 }],
    ['slideUp', 0.225, { dy: 0.0125, al: 0.875 }],
    ['slideL', 0, { dx: 0.22, al: 0 }],
    ['slideL', 0.225, { dx: 0.0275, al: 0.875 }],
    ['zoom', 0, { s: 1.7, al: 0 }],
    ['zoom', 0.225, { s: 1.0875, al: 0.875 }],
    ['spin', 0, { rot: -200, s: 0.2, al: 0 }],
    ['spin', 0.225, { rot: -25, s: 0.9, al: 1 }],
    ['type', 0, { reveal: 0, s: 1, al: 1 }],
    ['type', 0.8, { reveal: 0.5 }],
    ['none', 0, STILL],
    ['unknown', 0, STILL],
  ];
  test('each way in, at its start and midway', () => {
    for (const [anIn, a, expected] of IN) {
      near(animState({ start: 10, end: 14, anIn, anOut: 'none' }, 10 + a), { ...STILL, ...expected }, `${anIn} at ${a}`);
    }
  });

  test('every way in is over after its length', () => {
    for (const [anIn, a] of [['pop', 0.46], ['fade', 0.45], ['spin', 0.5], ['zoom', 2], ['type', 1.6]]) {
      near(animState({ start: 10, end: 14, anIn, anOut: 'none' }, 10 + a), STILL, `${anIn} at ${a}`);
    }
  });

  test('each way out, halfway through its last 0.35 s', () => {
    const OUT = [
      ['fade', { al: 0.5 }],
      ['pop', { s: 0.65, al: 0.5 }],
      ['slideDown', { dy: 0.05, al: 0.5 }],
      ['none', {}],
      ['unknown', { al: 0.5 }],
    ];
    for (const [anOut, expected] of OUT) {
      near(animState({ start: 0, end: 4, anIn: 'none', anOut }, 4 - 0.175), { ...STILL, ...expected }, anOut);
    }
    near(animState({ start: 0, end: 4, anIn: 'none', anOut: 'fade' }, 4 - 0.36), STILL, 'before the way out');
  });

  test('the typewriter takes half the layer, at most 1.6 s', () => {
    const cases = [
      // length, seconds in, revealed share
      [1, 0.25, 0.5], [1, 0.5, 1], [1, 0.6, 1],
      [10, 0.8, 0.5], [10, 1.2, 0.75], [10, 1.6, 1],
    ];
    for (const [length, a, reveal] of cases) {
      const L = { start: 2, end: 2 + length, anIn: 'type', anOut: 'none' };
      near(animState(L, 2 + a), { reveal }, `${length} s layer at ${a}`);
    }
  });

  test('a short layer popping in and out shrinks before it has grown, both effects multiplied', () => {
    // 0.4 s into a 0.6 s layer: the pop in (0.45 s) and the shrink (last 0.35 s) both run.
    const L = { start: 0, end: 0.6, anIn: 'pop', anOut: 'pop' };
    near(animState(L, 0.4), { s: 0.7090831769547324, al: 0.5714285714285715, dx: 0, dy: 0, rot: 0 }, 'pop in and out');
  });

  test('a layer without animations set pops in and fades out', () => {
    near(animState({ start: 0, end: 4 }, 0), { s: 0.25, al: 0 }, 'in');
    near(animState({ start: 0, end: 4 }, 4 - 0.175), { s: 1, al: 0.5 }, 'out');
  });
});

test('edEase eases in and out over 0…1 and holds outside it', () => {
  const cases = [[-1, 0], [0, 0], [0.25, 0.125], [0.5, 0.5], [0.75, 0.875], [1, 1], [2, 1]];
  for (const [x, y] of cases) assert.ok(Math.abs(edEase(x) - y) < 1e-12, `edEase(${x}) = ${edEase(x)}`);
});
