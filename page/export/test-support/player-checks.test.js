import assert from 'node:assert/strict';
import { test } from 'node:test';
import { playersMissing } from './player-checks.js';

test('without ffmpeg the player checks are skipped, except on CI where that fails', () => {
  const noTools = { PATH: '/nonexistent' };
  const cases = [
    { CI: undefined, fails: false },
    { CI: '', fails: false },
    { CI: 'false', fails: false },
    { CI: '0', fails: false },
    { CI: 'true', fails: true },
    { CI: '1', fails: true },
  ];
  for (const { CI, fails } of cases) {
    const env = CI === undefined ? noTools : { ...noTools, CI };
    if (fails) assert.throws(() => playersMissing(env), /ffmpeg or ffprobe is not installed, and CI must run/, `CI=${CI}`);
    else assert.equal(playersMissing(env), 'ffmpeg or ffprobe is not installed', `CI=${CI}`);
  }
});

test('with ffmpeg and ffprobe on PATH nothing is skipped, on CI or not', { skip: playersMissing() }, () => {
  assert.equal(playersMissing({ ...process.env, CI: 'true' }), false);
});
