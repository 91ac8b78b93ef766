import assert from 'node:assert/strict';
import { test } from 'node:test';
import { isClipFile, pexelsKeyOf } from './file-rules.js';

test('clips by MIME type or by mp4, webm, mov and m4v in any case; anything else is a picture', () => {
  const cases = [
    [{ type: 'video/mp4', name: 'a' }, true],
    [{ type: 'video/quicktime', name: 'holiday' }, true],
    [{ type: '', name: 'CLIP.MP4' }, true],
    [{ type: '', name: 'x.WebM' }, true],
    [{ type: 'application/octet-stream', name: 'take.mov' }, true],
    [{ type: '', name: 'phone.m4v' }, true],
    [{ type: 'image/png', name: 'a.png' }, false],
    [{ type: '', name: 'mp4.png' }, false],
    [{ type: '', name: 'movie.mkv' }, false],
    [{ type: 'audio/mp4', name: 'voice.m4a' }, false],
  ];
  for (const [file, clip] of cases) assert.equal(isClipFile(file), clip, JSON.stringify(file));
});

test('a Pexels key is trimmed and needs 20 characters', () => {
  const twenty = 'abcdefghij0123456789';
  assert.equal(pexelsKeyOf(twenty.slice(1)), null);
  assert.equal(pexelsKeyOf(twenty), twenty);
  assert.equal(pexelsKeyOf(`  ${twenty}\n`), twenty);
  assert.equal(pexelsKeyOf(`   ${twenty.slice(1)}   `), null);
  assert.equal(pexelsKeyOf(undefined), null);
});
