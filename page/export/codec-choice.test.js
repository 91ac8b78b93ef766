import assert from 'node:assert/strict';
import { test } from 'node:test';
import { audioCandidates, codecText, pickAudioCodec, pickVideoCodec, videoCandidates } from './codec-choice.js';

const HIGH_42 = 'avc1.64002a';
const SMALL_ORDER = ['avc1.64002a', 'avc1.640028', 'avc1.4d002a', 'avc1.42002a', 'vp09.00.41.08'];
const BIG_ORDER = ['avc1.640033', 'avc1.640033', 'avc1.4d0033', 'avc1.42002a', 'vp09.00.51.08'];

test('video candidates: every codec with the graphics card first, then without preference', () => {
  const cases = [
    // size → codec texts in the order tried
    [[1920, 1080], SMALL_ORDER], [[1920, 1088], SMALL_ORDER], [[1280, 720], SMALL_ORDER],
    [[1080, 1920], SMALL_ORDER], [[1920, 1090], BIG_ORDER], [[3840, 2160], BIG_ORDER],
  ];
  for (const [[W, H], order] of cases) {
    const list = videoCandidates(W, H, 30, 6e6);
    assert.deepEqual(list.map((c) => c.cfg.codec), [...order, ...order], `${W}×${H}`);
    assert.deepEqual(list.map((c) => c.cfg.hardwareAcceleration), [...Array(5).fill('prefer-hardware'), ...Array(5).fill('no-preference')]);
  }
});

test('video candidate settings, writer codec and VP9 level', () => {
  const [high] = videoCandidates(1280, 720, 24, 4e6);
  assert.deepEqual(high, {
    cfg: { codec: HIGH_42, width: 1280, height: 720, bitrate: 4e6, framerate: 24, hardwareAcceleration: 'prefer-hardware', latencyMode: 'quality', avc: { format: 'avc' } },
    mux: 'avc',
    level: undefined,
  });
  for (const [W, H, level] of [[1920, 1080, 41], [2560, 1440, 51]]) {
    const vp9 = videoCandidates(W, H, 30, 6e6).filter((c) => c.mux === 'vp9');
    assert.equal(vp9.length, 2);
    for (const c of vp9) {
      assert.equal(c.level, level);
      assert.equal('avc' in c.cfg, false, 'VP9 takes no H.264 bitstream format');
    }
  }
});

test('the first supported candidate wins; a refusal or a throwing check moves on', async () => {
  const cases = [
    // supported (codec, hardware) pairs → picked
    [['avc1.42002a/no-preference', 'vp09.00.41.08/prefer-hardware'], 'vp09.00.41.08/prefer-hardware'],
    [['avc1.4d002a/no-preference', 'avc1.640028/no-preference'], 'avc1.640028/no-preference'],
    [[`${HIGH_42}/prefer-hardware`], `${HIGH_42}/prefer-hardware`],
    [[], null],
  ];
  for (const [supported, want] of cases) {
    const asked = [];
    const check = async (cfg) => {
      const key = `${cfg.codec}/${cfg.hardwareAcceleration}`;
      asked.push(key);
      if (key === 'avc1.640028/prefer-hardware') throw new TypeError('cannot judge');
      return { supported: supported.includes(key), config: cfg };
    };
    const got = await pickVideoCodec(1920, 1080, 30, 6e6, check);
    assert.equal(got && `${got.cfg.codec}/${got.cfg.hardwareAcceleration}`, want);
    if (want) assert.equal(asked.at(-1), want, 'nothing is asked after the winner');
  }
});

test('audio: AAC before Opus at 192 kbit/s, Opus when AAC is missing, none when neither', async () => {
  assert.deepEqual(audioCandidates(48000, 2), [
    { cfg: { codec: 'mp4a.40.2', sampleRate: 48000, numberOfChannels: 2, bitrate: 192000 }, mux: 'aac' },
    { cfg: { codec: 'opus', sampleRate: 48000, numberOfChannels: 2, bitrate: 192000 }, mux: 'opus' },
  ]);
  const cases = [[['mp4a.40.2', 'opus'], 'aac'], [['opus'], 'opus'], [['mp4a.40.2'], 'aac'], [[], null]];
  for (const [supported, want] of cases) {
    const got = await pickAudioCodec(48000, 2, async (cfg) => ({ supported: supported.includes(cfg.codec) }));
    assert.equal(got?.mux ?? null, want, supported.join('+'));
  }
});

test('codec text names the three picked settings', () => {
  const [video] = videoCandidates(1920, 1080, 30, 6e6).slice(-1);
  const [, audio] = audioCandidates(48000, 2);
  assert.equal(codecText(video, audio), 'vp09.00.41.08 / opus / no-preference');
});
