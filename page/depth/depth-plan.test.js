import assert from 'node:assert/strict';
import { test } from 'node:test';
import { DEPTH_MODELS, depthThreads, depthTries, downloadText, motionReadyLine, waitingStage, waitingText } from './depth-plan.js';

test('the processor gets up to four threads, one left for the page, and only when isolated', () => {
  const cases = [[false, 16, 1], [true, 16, 4], [true, 4, 3], [true, 2, 1], [true, 1, 1], [true, 0, 3], [true, undefined, 3]];
  for (const [isolated, cores, threads] of cases) assert.equal(depthThreads(isolated, cores), threads, `${isolated} ${cores}`);
});

test('the card is tried first only with 16-bit float shaders, then every model on the processor', () => {
  const card = { device: 'webgpu', models: [['onnx-community/depth-anything-v2-small', 'fp16']], threads: 1 };
  const wasm = (threads) => ({ device: 'wasm', models: DEPTH_MODELS, threads });
  const cases = [
    [{ ok: true, f16: true }, 3, [card, wasm(3), wasm(1)]],
    [{ ok: true, f16: false }, 3, [wasm(3), wasm(1)]],
    [{ ok: false, f16: false }, 1, [wasm(1)]],
    [null, 4, [wasm(4), wasm(1)]],
  ];
  for (const [gpu, threads, tries] of cases) assert.deepEqual(depthTries(gpu, threads), tries, JSON.stringify(gpu));
  assert.deepEqual(DEPTH_MODELS.map(([model, dtype]) => `${model} ${dtype}`), [
    'onnx-community/depth-anything-v2-small q8', 'Xenova/depth-anything-small-hf q8', 'Xenova/depth-anything-small-hf fp32',
  ]);
});

test('the texts while depth maps are made', () => {
  assert.equal(downloadText({ loaded: 1, total: 3 }), 'Downloading the AI video depth model (only the first time)… 33%');
  assert.equal(downloadText(null), 'Downloading the AI video depth model (only the first time)…');
  assert.equal(waitingText(2, 5), 'Turning AI pictures into AI video 2/5…');
  assert.equal(waitingStage(2, 5), 'AI video 2/5');
  const cases = [
    [1, 0, '', { text: '1 AI picture will move with a 3D camera.', kind: 'ok' }],
    [3, 0, 'x', { text: '3 AI pictures will move with a 3D camera.', kind: 'ok' }],
    [3, 2, 'needs the launcher', { text: '3 AI pictures will move with a 3D camera. (2 used simple depth because the depth model could not run: needs the launcher.)', kind: 'warn' }],
    [1, 1, '', { text: '1 AI picture will move with a 3D camera. (1 used simple depth because the depth model could not run.)', kind: 'warn' }],
  ];
  for (const [moving, simple, why, line] of cases) assert.deepEqual(motionReadyLine(moving, simple, why), line);
});
