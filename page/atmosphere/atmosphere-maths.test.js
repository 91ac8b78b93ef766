import assert from 'node:assert/strict';
import { test } from 'node:test';
import { beamAt, fogBlobs, fogShift, FOG_LAYERS, frac, particleAt, particleSeeds, rainSeeds, streakAt } from './atmosphere-maths.js';

const near = (a, b, label, tolerance = 1e-6) => assert.ok(Math.abs(a - b) < tolerance, `${label}: ${a} vs ${b}`);

test('the fractional part stays in 0…1 for negative numbers too', () => {
  for (const [v, f] of [[3.5, 0.5], [-0.25, 0.75], [-3, 0], [0, 0], [-1e6 - 0.5, 0.5]]) near(frac(v), f, String(v));
});

test('a particle follows its own path, twinkle and colour', () => {
  const seed = { sx: 0.9, sy: 0.1, sp: 1, size: 1, ph: 0 };
  // [kind, x, y, opacity, colour] at t = 10, worked out by hand.
  const twinkle = 0.55 + 0.45 * Math.sin(35);
  const cases = [
    ['dust', 0.952432, 0.1321168, 0.18 + 0.3 * twinkle, '#f4f1ea'],
    ['snow', 0.9944117, 0.6, 0.55 + 0.3 * twinkle, '#f4f1ea'],
    ['embers', 0.9197872, 0.6, 0.35 + 0.6 * twinkle, '#ffd27a'],
  ];
  for (const [kind, x, y, alpha, colour] of cases) {
    const got = particleAt(kind, seed, 10);
    near(got.x, x, `${kind} x`);
    near(got.y, y, `${kind} y`);
    near(got.alpha, alpha, `${kind} opacity`);
    assert.equal(got.colour, colour, kind);
  }
  assert.equal(particleAt('embers', { ...seed, sp: 0.9 }, 10).colour, '#ff7a2a');
});

test('every particle stays inside the frame, even after hours', () => {
  for (const [kind, count, biggest] of [['dust', 110, 3], ['snow', 160, 4], ['embers', 70, 3]]) {
    const seeds = particleSeeds(kind);
    assert.equal(seeds.length, count);
    assert.ok(seeds.every((s) => s.size >= 0.8 && s.size <= biggest && s.sp >= 0.3 && s.sp < 1.3), kind);
    for (const t of [0, 600, 3600, 36000.7]) {
      for (const seed of seeds) {
        const { x, y } = particleAt(kind, seed, t);
        assert.ok(x >= 0 && x < 1 && y >= 0 && y < 1, `${kind} at ${t}: ${x}, ${y}`);
      }
    }
  }
});

test('snow falls and embers rise', () => {
  const fell = (kind, s) => frac(particleAt(kind, s, 0.01).y - particleAt(kind, s, 0).y + 0.5) - 0.5;
  for (const s of particleSeeds('snow')) assert.ok(fell('snow', s) > 0);
  for (const s of particleSeeds('embers')) assert.ok(fell('embers', s) < 0);
});

test('both fog layers drift left and repeat after 83.3 s and 45.5 s', () => {
  const [upper, lower] = FOG_LAYERS;
  for (const [layer, period] of [[upper, 83.333], [lower, 45.4545]]) {
    near(fogShift(12 + period, layer.speed, 1920), fogShift(12, layer.speed, 1920), `period ${period}`, 0.05);
    assert.ok(fogShift(1, layer.speed, 1920) > fogShift(0, layer.speed, 1920));
  }
  near(fogShift(10, 0.012, 1000), 120, 'ten seconds');
});

test('the fog texture is made of 70 soft blobs in its band, the same every time', () => {
  const blobs = fogBlobs();
  assert.equal(blobs.length, 70);
  assert.deepEqual(fogBlobs(), blobs);
  for (const b of blobs) {
    assert.ok(b.x >= 0 && b.x < 1024 && b.y >= 60 && b.y < 210 && b.radius >= 40 && b.radius < 160, JSON.stringify(b));
    assert.ok(b.alpha >= 0.1 && b.alpha <= 0.2 && Number(b.alpha.toFixed(3)) === b.alpha, String(b.alpha));
  }
});

test('rain streaks slant down to the left from inside the frame', () => {
  const seeds = rainSeeds();
  assert.equal(seeds.length, 220);
  for (const t of [0, 7.3, 3600]) {
    for (const s of seeds) {
      const { x0, y0, x1, y1 } = streakAt(s, t, 1920, 1080);
      assert.ok(x0 >= 0 && x0 < 1920 && y0 >= 0 && y0 < 1080);
      const length = y1 - y0;
      assert.ok(length >= 0.025 * 1080 && length <= 0.06 * 1080, String(length));
      near(x0 - x1, 0.18 * length, 'slant', 1e-9);
    }
  }
  const s = { sx: 0.5, sy: 0.25, speed: 1, length: 0.05 };
  const at = streakAt(s, 1, 1000, 100);
  near(at.x0, 580, 'x');
  near(at.y0, 35, 'y');
});

test('five light beams fan out from above the top left, gently pulsing', () => {
  for (const t of [0, 5, 100]) {
    for (let i = 0; i < 5; i++) {
      const beam = beamAt(i, t, 1920, 1080);
      assert.deepEqual(beam.origin, [288, -108]);
      assert.ok(beam.alpha >= 0.11 && beam.alpha <= 0.21, String(beam.alpha));
      // Every beam ends far below the frame and right of its source.
      assert.ok(beam.end[1] > 1080 && beam.end[0] > 288);
      const spread = (a, b) => Math.atan2(b[1] - beam.origin[1], b[0] - beam.origin[0]) - Math.atan2(a[1] - beam.origin[1], a[0] - beam.origin[0]);
      near(spread(...beam.corners), 2 * (0.035 + 0.02 * (i % 2)), `beam ${i} width`, 1e-9);
    }
  }
  near(Math.atan2(beamAt(2, 0, 100, 100).end[1] + 10, beamAt(2, 0, 100, 100).end[0] - 15), 0.82 + 0.04 * Math.sin(2), 'beam 2 angle', 1e-9);
});
