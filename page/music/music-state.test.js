import assert from 'node:assert/strict';
import { test } from 'node:test';
import { cleanSettings, MUSIC_DEFAULTS, musicFromPlain, musicToPlain, newMusic } from './music-state.js';

test('the music goes to plain data and back without its decoded sound', () => {
  const music = newMusic();
  const blob = { size: 3 };
  music.files.push({ id: 1, name: 'a.mp3', seconds: 61.5, blob, buffer: { big: true } });
  music.settings = { volume: 40, duck: false, duckDb: -9, fadeIn: 0, fadeOut: 3 };
  const plain = musicToPlain(music);
  assert.deepEqual(plain, { files: [{ name: 'a.mp3', seconds: 61.5, blob }], settings: music.settings });
  const back = musicFromPlain(JSON.parse(JSON.stringify({ ...plain, files: [] })));
  assert.deepEqual(back.settings, music.settings);
  assert.deepEqual(musicFromPlain(plain).files, [{ id: 1, name: 'a.mp3', seconds: 61.5, blob, buffer: null }]);
});

test('stored settings are cleaned: ranges, wrong types and missing ones', () => {
  const cases = [
    [undefined, MUSIC_DEFAULTS],
    [{ volume: 250, duckDb: 5, fadeIn: -1 }, { ...MUSIC_DEFAULTS, volume: 100, duckDb: 0, fadeIn: 0 }],
    [{ volume: 'loud', duck: 'yes', fadeOut: '' }, MUSIC_DEFAULTS],
    [{ volume: '60', duck: false }, { ...MUSIC_DEFAULTS, volume: 60, duck: false }],
  ];
  for (const [raw, want] of cases) assert.deepEqual(cleanSettings(raw), want, JSON.stringify(raw));
  assert.deepEqual(musicFromPlain(null), { files: [], settings: MUSIC_DEFAULTS, nextId: 1 });
});
