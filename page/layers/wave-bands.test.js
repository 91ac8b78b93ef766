import assert from 'node:assert/strict';
import { afterEach, describe, test } from 'node:test';
import { S } from '../core/state.js';
import { bandFrequency, bandMagnitudes, waveBands } from './wave-bands.js';
import { envAt, pcmPeak } from './voice-level.js';

const RATE = 16000;

function tone(hz, seconds, amplitude = 0.5) {
  return Float32Array.from({ length: Math.round(seconds * RATE) }, (_, i) => amplitude * Math.sin((2 * Math.PI * hz * i) / RATE));
}

function useVoice(pcm, envValue = 1) {
  S.pcm = pcm;
  S.pcmRate = RATE;
  S.frameSec = 0.02;
  S.env = new Float32Array(Math.ceil(pcm.length / 320)).fill(envValue);
}

const largest = (values) => values.indexOf(Math.max(...values));

afterEach(() => {
  S.pcm = null;
  S.env = null;
  S.pcmRate = RATE;
});

describe('waveBands', () => {
  test('bands are log-spaced from 90 Hz to 3800 Hz', () => {
    assert.equal(bandFrequency(0, 44), 90);
    assert.ok(Math.abs(bandFrequency(43, 44) - 3800) < 1e-9);
    assert.ok(Math.abs(bandFrequency(18, 36) / bandFrequency(17, 36) - (3800 / 90) ** (1 / 35)) < 1e-12);
    assert.equal(bandFrequency(0, 1), 90);
  });

  test('a steady tone peaks in the band nearest its frequency', () => {
    for (const n of [44, 36, 28]) {
      for (const k of [3, 10, 17, 25, n - 1]) {
        const pcm = tone(bandFrequency(k, n) * 1.02, 1);
        assert.equal(largest(bandMagnitudes(pcm, RATE, 0.5, n)), k, `${n} bands, tone by band ${k}`);
      }
    }
  });

  test('the loudest band of a loud tone stands at the loudness times (0.3 × wobble + 0.7)', () => {
    const cases = [
      // envelope value, time
      [1, 0.5], [0.5, 0.5], [0.25, 0.731],
    ];
    for (const [envValue, t] of cases) {
      useVoice(tone(1000, 1), envValue);
      const levels = waveBands(t, 44);
      const k = largest(bandMagnitudes(S.pcm, RATE, t, 44));
      const wobble = 0.75 + 0.25 * Math.sin(9 * t + 1.7 * k);
      assert.ok(Math.abs(levels[k] - envValue ** 0.6 * (0.3 * wobble + 0.7)) < 1e-9, `envelope ${envValue}: ${levels[k]}`);
      assert.ok(levels.every((v) => v >= 0 && v <= 1));
    }
  });

  test('silence, time outside the voice and no voice at all give zeros', () => {
    useVoice(new Float32Array(RATE), 0);
    assert.deepEqual(waveBands(0.5, 44), Array(44).fill(0));
    useVoice(tone(440, 1));
    assert.deepEqual(waveBands(5, 36), Array(36).fill(0));
    S.pcm = null;
    S.env = null;
    assert.deepEqual(waveBands(0.5, 28), Array(28).fill(0));
  });

  test('the last result is kept for its band count and 1/120 s, and for that voice only', () => {
    useVoice(tone(440, 1));
    const first = waveBands(0.5, 44);
    assert.equal(waveBands(0.5 + 1 / 400, 44), first);
    assert.notEqual(waveBands(0.5 + 1 / 60, 44), first);
    assert.equal(waveBands(0.5, 36).length, 36);
    const again = waveBands(0.5, 44);
    useVoice(tone(2000, 1));
    assert.notDeepEqual(waveBands(0.5, 44), again);
  });
});

test('envAt reads the envelope frame at t and 0 outside it', () => {
  S.env = Float32Array.from([0.1, 0.5, 1]);
  S.frameSec = 0.02;
  const cases = [[-0.01, 0], [0, 0.1], [0.019, 0.1], [0.02, 0.5], [0.059, 1], [0.06, 0]];
  for (const [t, value] of cases) assert.ok(Math.abs(envAt(t) - value) < 1e-7, `envAt(${t}) = ${envAt(t)}`);
  S.env = null;
  assert.equal(envAt(0), 0);
});

test('pcmPeak: the largest level among every seventh sample, 1 for silence, made again for a new voice', () => {
  const pcm = new Float32Array(50);
  pcm[3] = 0.9;
  pcm[14] = -0.6;
  pcm[21] = 0.2;
  S.pcm = pcm;
  assert.ok(Math.abs(pcmPeak() - 0.6) < 1e-7);
  S.pcm = new Float32Array(50);
  assert.equal(pcmPeak(), 1);
  S.pcm = null;
  assert.equal(pcmPeak(), 1);
});
