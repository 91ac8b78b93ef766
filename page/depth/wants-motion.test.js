import assert from 'node:assert/strict';
import { test } from 'node:test';
import { motionPictures, wantsMotion } from './wants-motion.js';

const ON = { aiMotion: true, strength: 0.032 };
const OFF = { aiMotion: false, strength: 0.032 };
const picture = (fields) => ({ id: 1, kind: 'image', source: 'ai', style: 'jung', ...fields });

test('only AI pictures move, while motion is ticked, unless their style keeps them still', () => {
  const cases = [
    ['an AI picture', picture(), ON, true],
    ['motion unticked', picture(), OFF, false],
    ['a stock clip', picture({ kind: 'video', source: 'pexels' }), ON, false],
    ['an AI video', picture({ kind: 'video' }), ON, false],
    ['a stock picture', picture({ source: 'pexels' }), ON, false],
    ['a local picture', picture({ source: 'local' }), ON, false],
    ['a style without depth', picture({ style: 'health' }), ON, false],
    ['a whiteboard picture, drawn by the marker', picture({ style: 'whiteboard' }), ON, false],
    ['an unknown style', picture({ style: 'gone' }), ON, true],
    ['no style', picture({ style: undefined }), ON, true],
    ['no settings', picture(), undefined, false],
  ];
  for (const [label, item, parallax, wants] of cases) assert.equal(wantsMotion(item, parallax), wants, label);
});

test('the pictures that move in the video are the moving ones a scene shows', () => {
  const pool = [picture({ id: 1 }), picture({ id: 2 }), picture({ id: 3, style: 'whiteboard' }), picture({ id: 4, source: 'pexels' })];
  const scenes = [{ itemId: 2 }, { itemId: 3 }, { itemId: 4 }, { itemId: null }, { itemId: 2 }];
  assert.deepEqual(motionPictures(pool, scenes, ON).map((item) => item.id), [2]);
  assert.deepEqual(motionPictures(pool, scenes, OFF), []);
  assert.deepEqual(motionPictures(pool, [], ON), []);
});
