import assert from 'node:assert/strict';
import test from 'node:test';
import { analysisSettings, speechRuns, speechSummary } from './speech-runs.js';

const FRAME = 0.02;
const DEFAULTS = { floor: 0.08, gap: 0.3 };

// An envelope of `frames` quiet frames with the given frame ranges loud.
function envelopeWith(frames, loud) {
  const env = new Float32Array(frames).fill(0.01);
  for (const [from, to] of loud) env.fill(1, from, to);
  return env;
}

const rounded = (runs) => runs.map(({ s, e }) => [Math.round(s * 1000), Math.round(e * 1000)]);

test('loud frames keep 80 ms of hang-over; runs under 0.12 s are dropped', () => {
  const cases = [
    ['single loud frame: 5 frames, dropped', [[10, 11]], []],
    ['two loud frames: 6 frames = 0.12 s, kept', [[10, 12]], [[200, 320]]],
    ['three loud frames: 7 frames, kept', [[10, 13]], [[200, 340]]],
    ['loud to the very end', [[92, 100]], [[1840, 2000]]],
    ['five loud frames at the very end: no hang-over room, dropped', [[95, 100]], []],
    ['loud from the very start', [[0, 6]], [[0, 200]]],
  ];
  for (const [name, loud, runs] of cases) {
    assert.deepEqual(rounded(speechRuns(envelopeWith(100, loud), FRAME, DEFAULTS)), runs, name);
  }
});

test('runs closer than the pause gap merge', () => {
  // The first run ends at frame 17 (hang-over included); the second starts 14, 15 or 16 frames later.
  const cases = [
    ['0.28 s apart: one run', 31, DEFAULTS, [[200, 760]]],
    ['0.30 s apart: not less than the gap, two runs', 32, DEFAULTS, [[200, 340], [640, 780]]],
    ['0.32 s apart: two runs', 33, DEFAULTS, [[200, 340], [660, 800]]],
    ['0.32 s apart with a 400 ms gap: one run', 33, { floor: 0.08, gap: 0.4 }, [[200, 800]]],
  ];
  for (const [name, secondAt, settings, runs] of cases) {
    const env = envelopeWith(100, [[10, 13], [secondAt, secondAt + 3]]);
    assert.deepEqual(rounded(speechRuns(env, FRAME, settings)), runs, name);
  }
});

test('a frame counts as loud only strictly above the floor', () => {
  const env = new Float32Array(50).fill(0.08);
  assert.deepEqual(speechRuns(env, FRAME, DEFAULTS), []);
  env.fill(0.0801, 5, 20);
  assert.deepEqual(rounded(speechRuns(env, FRAME, DEFAULTS)), [[100, 480]]);
});

test('a silent envelope has no runs', () => {
  assert.deepEqual(speechRuns(new Float32Array(500), FRAME, { floor: 0.005, gap: 0.02 }), []);
});

test('settings are clamped, and what is not a number counts as the default', () => {
  const cases = [
    [8, 300, 0.08, 0.3],
    [0, 300, 0.005, 0.3],
    [95, 300, 0.9, 0.3],
    [NaN, undefined, 0.08, 0.3],
    [8, 5, 0.08, 0.02],
    [8, 9000, 0.08, 5],
    [-4, -10, 0.005, 0.02],
  ];
  for (const [pct, ms, floor, gap] of cases) {
    const got = analysisSettings(pct, ms);
    assert.ok(Math.abs(got.floor - floor) < 1e-12 && Math.abs(got.gap - gap) < 1e-12, `${pct} % / ${ms} ms → ${JSON.stringify(got)}`);
  }
});

test('the summary names speech, phrases and pauses and judges the share', () => {
  const runs = (...pairs) => pairs.map(([s, e]) => ({ s, e }));
  const cases = [
    [[], 12.5, 'bad', 'Speech: 0:00 of 0:12 in 0 phrases, separated by 0 pauses. No speech found — lower the silence floor.'],
    [runs([0, 10]), 10, 'warn', 'Speech: 0:10 of 0:10 in 1 phrases, separated by 0 pauses. Almost no pauses found — try raising the silence floor.'],
    [runs([0, 1], [5, 6]), 10, 'warn', 'Speech: 0:02 of 0:10 in 2 phrases, separated by 1 pauses. Very little speech found — try lowering the silence floor.'],
    [runs([0, 3], [4, 9.7]), 10, 'ok', 'Speech: 0:08 of 0:10 in 2 phrases, separated by 1 pauses.'],
    [runs([0, 1.5], [2, 3.5]), 10, 'ok', 'Speech: 0:03 of 0:10 in 2 phrases, separated by 1 pauses.'],
    [runs([0, 2]), 0, 'warn', 'Speech: 0:02 of 0:00 in 1 phrases, separated by 0 pauses. Very little speech found — try lowering the silence floor.'],
  ];
  for (const [list, duration, kind, text] of cases) assert.deepEqual(speechSummary(list, duration), { text, kind }, text);
});
