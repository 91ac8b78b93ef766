import assert from 'node:assert/strict';
import { test } from 'node:test';
import { isPictureFile, usingLine } from './photo-file.js';

test('pictures are known by their type or, without one, by their name', () => {
  const cases = [
    [{ type: 'image/png', name: 'me' }, true],
    [{ type: 'image/svg+xml', name: 'me.svg' }, true],
    [{ type: '', name: 'ME.JPEG' }, true],
    [{ type: '', name: 'me.jpg' }, true],
    [{ type: 'application/octet-stream', name: 'me.WebP' }, true],
    [{ type: '', name: 'me.gif' }, true],
    [{ type: 'video/mp4', name: 'me.mp4' }, false],
    [{ type: '', name: 'me.png.txt' }, false],
    [{ type: 'text/plain', name: 'png' }, false],
  ];
  for (const [file, want] of cases) assert.equal(isPictureFile(file), want, JSON.stringify(file));
});

test('the file line names the photo, its size and a trimmed border', () => {
  assert.equal(usingLine('me.jpg', 1200, 800, null), 'Using: me.jpg (1200×800)');
  assert.equal(usingLine('me.png', 1000, 1000, { w: 200, h: 200 }), 'Using: me.png (1000×1000) — empty border of 200×200 px trimmed');
});
