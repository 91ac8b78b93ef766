import assert from 'node:assert/strict';
import { test } from 'node:test';
import { dbToGain, duckPoints, fadePoints, gainAt, musicGainPoints, scheduleGain } from './gain-curve.js';

const LOW = dbToGain(-12);
const near = (a, b, label) => assert.ok(Math.abs(a - b) < 1e-9, `${label}: ${a}, expected ${b}`);
const flat = { volume: 1, duck: true, duckDb: -12, fadeIn: 0, fadeOut: 0 };

test('ducking glides down before a run and back up after it', () => {
  const points = musicGainPoints({ runs: [{ s: 2, e: 4 }], gap: 0.3, endT: 10, settings: flat });
  const cases = [
    [0, 1], [1.85, 1], [1.925, (1 + LOW) / 2], [2, LOW], [3, LOW], [4, LOW], [4.2, (1 + LOW) / 2], [4.4, 1], [9, 1], [10, 1],
  ];
  for (const [t, g] of cases) near(gainAt(points, t), g, `at ${t}`);
});

test('gaps shorter than the pause gap stay down; longer ones rise, glides that meet take the lower line', () => {
  const runs = (gapLength) => [{ s: 1, e: 2 }, { s: 2 + gapLength, e: 3 + gapLength }];
  const cases = [
    // A gap below the pause gap: held down throughout.
    { gap: 0.25, at: [[2.1, LOW], [2.2, LOW]] },
    // 0.45 s: the glide up (0.4 s) and the glide down (0.15 s) meet part-way.
    { gap: 0.45, at: [[2 + 0.45 * 0.4 / 0.55, LOW + (1 - LOW) * (0.45 / 0.55)], [2.1, LOW + ((1 - LOW) * 0.1) / 0.4], [2.4, LOW + ((1 - LOW) * 0.05) / 0.15]] },
    // 1 s: back at full between the glides.
    { gap: 1, at: [[2.4, 1], [2.85, 1], [2.925, (1 + LOW) / 2]] },
  ];
  for (const { gap, at } of cases) {
    const points = musicGainPoints({ runs: runs(gap), gap: 0.3, endT: 10, settings: flat });
    for (const [t, g] of at) near(gainAt(points, t), g, `gap ${gap} at ${t}`);
    assert.ok(points.every((p) => p.g >= LOW - 1e-12 && p.g <= 1 + 1e-12), `gap ${gap}: within the range`);
  }
});

test('ducking off, "How much" and the volume', () => {
  const runs = [{ s: 2, e: 4 }];
  const off = musicGainPoints({ runs, gap: 0.3, endT: 10, settings: { ...flat, duck: false, volume: 0.25 } });
  for (const t of [0, 3, 10]) near(gainAt(off, t), 0.25, `off at ${t}`);
  const deep = musicGainPoints({ runs, gap: 0.3, endT: 10, settings: { ...flat, duckDb: -20, volume: 0.5 } });
  near(gainAt(deep, 3), 0.05, '−20 dB of 50 %');
  near(gainAt(deep, 6), 0.5, 'full between runs');
});

test('fades at the start and end, and fades that overlap', () => {
  const cases = [
    { endT: 10, fin: 1.5, fout: 1.5, at: [[0, 0], [0.75, 0.5], [1.5, 1], [8.5, 1], [9.25, 0.5], [10, 0]] },
    { endT: 2, fin: 1.5, fout: 1.5, at: [[0, 0], [0.5, 1 / 3], [1, 2 / 3], [1.5, 1 / 3], [2, 0]] },
    { endT: 2, fin: 3, fout: 1, at: [[0.5, 0.5 / 3], [1.5, 0.5], [1.75, 0.25]] },
    { endT: 5, fin: 0, fout: 0, at: [[0, 1], [5, 1]] },
  ];
  for (const { endT, fin, fout, at } of cases) {
    const points = fadePoints(endT, fin, fout);
    for (const [t, g] of at) near(gainAt(points, t), g, `${fin}/${fout} over ${endT} at ${t}`);
  }
});

test('a glide inside a fade follows their product', () => {
  // The run starts 0.1 s in, so its glide down happens during the fade-in.
  const settings = { ...flat, fadeIn: 1.5, fadeOut: 1.5 };
  const points = musicGainPoints({ runs: [{ s: 1, e: 3 }, { s: 9.5, e: 9.9 }], gap: 0.3, endT: 10, settings });
  const fades = fadePoints(10, 1.5, 1.5);
  const duck = duckPoints([{ s: 1, e: 3 }, { s: 9.5, e: 9.9 }], 0.3, LOW);
  for (const t of [0, 0.4, 0.9, 0.95, 1.2, 2, 3.2, 5, 9.4, 9.95, 10]) {
    assert.ok(Math.abs(gainAt(points, t) - gainAt(fades, t) * gainAt(duck, t)) < 0.01, `at ${t}`);
  }
  assert.ok(points.every((p, i) => i === 0 || p.t > points[i - 1].t), 'times rise');
  assert.equal(points[0].t, 0);
  assert.equal(points.at(-1).t, 10);
});

test('scheduling from the middle starts at the gain there and plays the rest in context time', () => {
  const calls = [];
  const param = {
    cancelScheduledValues: (at) => calls.push(['cancel', at]),
    setValueAtTime: (g, at) => calls.push(['set', g, at]),
    linearRampToValueAtTime: (g, at) => calls.push(['ramp', g, at]),
  };
  scheduleGain(param, [{ t: 0, g: 0 }, { t: 2, g: 1 }, { t: 4, g: 0.5 }], 1, 100);
  assert.deepEqual(calls, [['cancel', 100], ['set', 0.5, 100], ['ramp', 1, 101], ['ramp', 0.5, 103]]);
});
