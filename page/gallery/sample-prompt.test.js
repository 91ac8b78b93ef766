import assert from 'node:assert/strict';
import { test } from 'node:test';
import { imgStyleById } from '../pictures/picture-styles.js';
import { SAMPLE_SUBJECT, samplePrompt } from './sample-prompt.js';
import { DEFAULT_MOOD, moodOf } from './style-moods.js';

test('a sample prompt: the subject, the style\'s own words and the lettering rule', () => {
  const health = imgStyleById('health');
  const noir = imgStyleById('noir');
  const cases = [
    [health, 'a person drinking a glass of water in the morning next to a simple drawing of the kidneys and a clock showing 7 am', 'only a few short correctly spelled English labels, no watermark'],
    [noir, 'a woman in a hat lit by venetian blind light in a smoky office', 'no text, no letters, no watermark'],
    [imgStyleById('sacred'), SAMPLE_SUBJECT, 'no text, no letters, no watermark'],
    [{ id: 'toString', prompt: 'odd words', text: false }, SAMPLE_SUBJECT, 'no text, no letters, no watermark'],
  ];
  for (const [style, subject, rule] of cases) assert.equal(samplePrompt(style), `${subject}, ${style.prompt}, ${rule}`, style.id);
  assert.equal(health.text, true);
});

test('mood colours per style, and the default pair for any other id', () => {
  const cases = [['cyberpunk', ['#12051f', '#ff2fa0']], ['whiteboard', ['#ffffff', '#e9e9e9']], ['sacred', DEFAULT_MOOD],
    ['constructor', DEFAULT_MOOD], [null, DEFAULT_MOOD]];
  for (const [id, mood] of cases) assert.deepEqual(moodOf(id), mood, String(id));
  assert.deepEqual(DEFAULT_MOOD, ['#15171a', '#3a3f47']);
});
