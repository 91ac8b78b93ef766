import assert from 'node:assert/strict';
import { test } from 'node:test';
import { videoPrompt } from './video-prompt.js';

const MOTION = 'smooth slow camera movement, subtle motion, no text, no subtitles';

test('a video prompt joins the parts it has, in order, and keeps to 800 characters', () => {
  const cases = [
    ['every part', ['a fox at dawn', 'oil painting', '  misty forest '], `a fox at dawn, oil painting, misty forest, ${MOTION}`],
    ['no style words', ['a fox at dawn', '', 'misty'], `a fox at dawn, misty, ${MOTION}`],
    ['a blank theme', ['a fox at dawn', 'photo', '   '], `a fox at dawn, photo, ${MOTION}`],
    ['no theme at all', ['a fox', undefined, undefined], `a fox, ${MOTION}`],
    ['nothing but the camera', ['', '', ''], MOTION],
  ];
  for (const [name, parts, want] of cases) assert.equal(videoPrompt(...parts), want, name);
  const long = videoPrompt('x'.repeat(790), 'style', 'theme');
  assert.equal(long, `${'x'.repeat(790)}, style, t`);
});
