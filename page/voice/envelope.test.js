import assert from 'node:assert/strict';
import test from 'node:test';
import { envelope, frameLength } from './envelope.js';
import { mixToMono } from './mono.js';

test('frames are 20 ms long, at least one sample', () => {
  const cases = [[16000, 320], [48000, 960], [44100, 882], [22050, 441], [10, 1], [1, 1]];
  for (const [rate, F] of cases) assert.equal(frameLength(rate), F, String(rate));
});

test('envelope is the RMS of every frame over the loudest, the last frame possibly short', () => {
  // Frames of 2 samples at 100 Hz; the last frame holds one sample.
  const pcm = Float32Array.from([0.5, -0.5, 0, 0, 1, -1, 0.3, 0.4, -0.25]);
  const { env, frameSec } = envelope(pcm, 100);
  assert.equal(frameSec, 0.02);
  const rms = [0.5, 0, 1, Math.sqrt((0.09 + 0.16) / 2), 0.25];
  assert.equal(env.length, 5);
  rms.forEach((value, k) => assert.ok(Math.abs(env[k] - value) < 1e-6, `frame ${k}: ${env[k]}`));
});

test('envelope has ceil(samples / frame) frames and its loudest frame is exactly 1', () => {
  for (const samples of [319, 320, 321, 16000 * 3 + 1]) {
    const pcm = new Float32Array(samples).map((_, i) => Math.sin(i / 7) * (i / samples) * 0.3);
    const { env } = envelope(pcm, 16000);
    assert.equal(env.length, Math.ceil(samples / 320), String(samples));
    assert.equal(Math.max(...env), 1, String(samples));
  }
});

test('a silent file gives an envelope of zeros', () => {
  const { env } = envelope(new Float32Array(16000), 16000);
  assert.equal(env.length, 50);
  assert.ok(env.every((v) => v === 0));
});

test('mixToMono copies one channel and averages several', () => {
  const left = Float32Array.from([1, 0.5, -1]);
  const right = Float32Array.from([0, -0.5, -0.5]);
  const third = Float32Array.from([0.5, 1, 0]);
  const mono = mixToMono([left]);
  assert.deepEqual([...mono], [1, 0.5, -1]);
  assert.notEqual(mono, left);
  assert.deepEqual([...mixToMono([left, right])], [0.5, 0, -0.75]);
  assert.deepEqual([...mixToMono([left, right, third])], [0.5, 1 / 3, -0.5].map(Math.fround));
});
