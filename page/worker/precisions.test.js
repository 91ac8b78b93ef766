import assert from 'node:assert/strict';
import test from 'node:test';
import { asrPrecisions } from './precisions.js';

test('speech model precisions follow the device and the card’s 16-bit support', () => {
  const cases = [
    ['webgpu', true, { encoder_model: 'fp16', decoder_model_merged: 'q4' }],
    ['webgpu', false, { encoder_model: 'fp32', decoder_model_merged: 'q4' }],
    ['wasm', false, 'q8'],
    ['wasm', true, 'q8'],
  ];
  for (const [device, f16, expected] of cases) assert.deepEqual(asrPrecisions(device, f16), expected, `${device} f16=${f16}`);
});
