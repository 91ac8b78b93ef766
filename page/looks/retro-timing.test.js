import assert from 'node:assert/strict';
import { test } from 'node:test';
import { rng } from './rng.js';
import { crtBarY, filmFlicker, filmScratches, glitchBurst, vhsBand, vhsCounter } from './retro-timing.js';
import { noisePixel, noisePlan } from './noise-plan.js';

test('rng: Mulberry32 in 32-bit steps, the same numbers for the same seed', () => {
  // The steps worked out on BigInt, where nothing wraps unless told.
  const M = 2n ** 32n;
  const reference = (seed, n) => {
    let state = BigInt(seed >>> 0);
    return Array.from({ length: n }, () => {
      state = (state + 0x6d2b79f5n) % M;
      let t = ((state ^ (state >> 15n)) * (state | 1n)) % M;
      t = ((t + (((t ^ (t >> 7n)) * (t | 61n)) % M)) % M) ^ t;
      return Number(t ^ (t >> 14n)) / 2 ** 32;
    });
  };
  for (const seed of [0, 13, 7919 * 40 + 13, 2 ** 31 + 5, -3]) {
    assert.deepEqual(Array.from({ length: 12 }, rng(seed)), reference(seed, 12), `seed ${seed}`);
  }
  const r = rng(99);
  for (let i = 0; i < 5000; i++) {
    const v = r();
    assert.ok(v >= 0 && v < 1, String(v));
  }
});

test('glitch bursts for the first 0.24 s of every 2.3 s', () => {
  const cases = [
    [0, true], [0.1, true], [0.24, true], [0.25, false], [1.5, false], [2.29, false], [2.3, true], [2.53, true],
    [2.55, false], [4.6, true], [4.83, true], [4.85, false], [23.1, true], [-2.2, true], [-1, false],
  ];
  for (const [t, burst] of cases) assert.equal(glitchBurst(t), burst, `t ${t}`);
});

test('the VHS band starts above the frame, crawls down once in 7 s and leaves below', () => {
  const H = 1000;
  const cases = [[0, -150], [3.5, 500], [7, -150], [6.99, 1148.1], [10.5, 500]];
  for (const [t, y] of cases) {
    const band = vhsBand(t, H);
    assert.ok(Math.abs(band.y - y) < 0.2, `t ${t}: ${band.y}`);
    assert.equal(band.h, 60);
  }
  assert.ok(vhsBand(0, H).y + vhsBand(0, H).h < 0, 'off-screen at t = 0');
  assert.ok(vhsBand(6.99, H).y > H, 'gone below before the next crawl');
});

test('the VHS counter shows the time padded to five characters', () => {
  const cases = [[12, 'SP 00:12'], [0, 'SP 00:00'], [65.9, 'SP 01:05'], [600, 'SP 10:00'], [3725, 'SP 1:02:05']];
  for (const [t, text] of cases) assert.equal(vhsCounter(t), text);
});

test('the CRT bar rolls down from just above the frame every 10 s', () => {
  const cases = [[0, -100], [5, 500], [9.99, 1098.8], [10, -100]];
  for (const [t, y] of cases) assert.ok(Math.abs(crtBarY(t, 1000) - y) < 0.01, `t ${t}: ${crtBarY(t, 1000)}`);
});

test('film scratches are the same within a quarter second and change between quarters', () => {
  const W = 1920;
  assert.deepEqual(filmScratches(1.0, W), filmScratches(1.24, W));
  assert.deepEqual(filmScratches(3.5, W), filmScratches(3.7, W));
  const quarters = Array.from({ length: 40 }, (_, q) => JSON.stringify(filmScratches(q / 4, W)));
  assert.ok(new Set(quarters).size > 20, `only ${new Set(quarters).size} different quarters of 40`);
  const all = quarters.flatMap((q) => JSON.parse(q));
  const counts = new Set(quarters.map((q) => JSON.parse(q).length));
  assert.deepEqual([...counts].sort(), [0, 1, 2]);
  for (const s of all) {
    assert.ok(s.x >= 0 && s.x < W && s.w >= 1 && s.w < 3 && s.alpha >= 0.18 && s.alpha < 0.48, JSON.stringify(s));
    assert.ok(['#f3ead8', '#111'].includes(s.colour));
  }
});

test('film flicker darkens on low draws and warms on high ones', () => {
  const cases = [[0, 'rgba(0,0,0,0.000)'], [0.5, 'rgba(0,0,0,0.065)'], [0.6, 'rgba(255,236,200,0.000)'], [0.9, 'rgba(255,236,200,0.030)']];
  for (const [f, fill] of cases) assert.equal(filmFlicker(f), fill);
});

test('noise: nothing when off or at 0, otherwise the kind\'s blend, opacity and tile scale', () => {
  const cases = [
    [{ kind: 'off', amount: 40 }, 1080, null],
    [{ kind: 'grain', amount: 0 }, 1080, null],
    [{ kind: 'grain', amount: -5 }, 1080, null],
    [{ kind: 'grain', amount: 100 }, 1080, { blend: 'overlay', alpha: 0.35, darken: 0, scale: 1 }],
    [{ kind: 'grain', amount: 40 }, 2160, { blend: 'overlay', alpha: 0.17, darken: 0, scale: 2 }],
    [{ kind: 'black', amount: 100 }, 1080, { blend: 'source-over', alpha: 0.95, darken: 0.08, scale: 2 }],
    [{ kind: 'black', amount: 150 }, 270, { blend: 'source-over', alpha: 0.95, darken: 0.08, scale: 1 }],
    [{ kind: 'static', amount: 50 }, 1080, { blend: 'source-over', alpha: 0.21, darken: 0, scale: 2 }],
  ];
  for (const [noise, H, want] of cases) {
    const got = noisePlan(noise, H);
    if (want === null) assert.equal(got, null, JSON.stringify(noise));
    else for (const key of Object.keys(want)) assert.ok(Math.abs(got[key] - want[key]) < 1e-9 || got[key] === want[key], `${JSON.stringify(noise)} ${key}: ${got[key]}`);
  }
});

test('noise tile pixels by kind', () => {
  const cases = [
    ['black', 0.1, 0, [0, 110]], ['black', 0.1, 0.999, [0, 254]], ['black', 0.3, 0.5, [0, 0]],
    ['static', 0.2, 0.5, [35, 255]], ['static', 0.7, 0.999, [254, 255]], ['static', 0.7, 0, [170, 255]],
    ['grain', 0.5, 0.9, [127, 255]], ['other', 1 - 1e-9, 0, [254, 255]],
  ];
  for (const [kind, r1, r2, want] of cases) assert.deepEqual(noisePixel(kind, r1, r2), want, `${kind} ${r1} ${r2}`);
});
