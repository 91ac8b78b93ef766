import assert from 'node:assert/strict';
import { test } from 'node:test';
import { newProjectId, projectNameOf, timeAgo } from './names.js';

const ID_RULE = /^[a-z0-9][a-z0-9-]{0,63}$/;

test('new ids keep the store rule at the edges of the clock and the random draw', () => {
  for (const [now, random] of [[0, () => 0], [Date.UTC(2026, 11, 16), () => 0.5], [8.64e15, () => 0.999999999]]) {
    assert.match(newProjectId(now, random), ID_RULE, String(now));
  }
  assert.notEqual(newProjectId(1, () => 0.1), newProjectId(1, () => 0.2));
});

test('a project is named for its voiceover file without the extension', () => {
  const cases = [
    ['speech.wav', 'speech'],
    ['my talk.final.mp3', 'my talk.final'],
    ['noextension', 'noextension'],
    ['.wav', 'Untitled video'],
    ['', 'Untitled video'],
    [undefined, 'Untitled video'],
  ];
  for (const [file, name] of cases) assert.equal(projectNameOf(file), name, String(file));
});

test('how long ago, in the largest whole unit', () => {
  const now = Date.UTC(2026, 11, 16, 12);
  const cases = [
    [0, 'just now'],
    [59_000, 'just now'],
    [60_000, '1 minute ago'],
    [3_599_000, '59 minutes ago'],
    [2 * 3600_000, '2 hours ago'],
    [24 * 3600_000, '1 day ago'],
    [8 * 24 * 3600_000, '1 week ago'],
    [400 * 24 * 3600_000, '1 year ago'],
    [-5000, 'just now'],
  ];
  for (const [ago, text] of cases) assert.equal(timeAgo(now - ago, now), text, String(ago));
});
