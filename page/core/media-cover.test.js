import assert from 'node:assert/strict';
import test from 'node:test';
import { coverRect, sourceSize } from './media-cover.js';

test('a picture covers the box, centred, cut at the long side', () => {
  const cases = [
    ['same shape', { width: 1280, height: 720 }, { x: 0, y: 0, w: 640, h: 360 }],
    ['wider', { width: 400, height: 100 }, { x: -400, y: 0, w: 1440, h: 360 }],
    ['taller', { width: 90, height: 160 }, { x: 0, y: -388.8888888888889, w: 640, h: 1137.7777777777778 }],
    ['smaller than the box', { width: 64, height: 36 }, { x: 0, y: 0, w: 640, h: 360 }],
    ['no size yet', { width: 0, height: 0 }, null],
    ['no height', { width: 100, height: 0 }, null],
  ];
  for (const [name, source, box] of cases) {
    assert.deepEqual(coverRect(source, 640, 360), box, name);
  }
});

test('the size of a video, a picture or a canvas', () => {
  const cases = [
    ['video', { videoWidth: 320, videoHeight: 180, width: 0, height: 0 }, { width: 320, height: 180 }],
    ['video without frames yet', { videoWidth: 0, videoHeight: 0, width: 0, height: 0 }, { width: 0, height: 0 }],
    ['picture', { naturalWidth: 50, naturalHeight: 40, width: 10, height: 8 }, { width: 50, height: 40 }],
    ['canvas', { width: 8, height: 6 }, { width: 8, height: 6 }],
  ];
  for (const [name, el, size] of cases) {
    assert.deepEqual(sourceSize(el), size, name);
  }
});
