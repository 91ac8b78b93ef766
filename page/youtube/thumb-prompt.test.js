import assert from 'node:assert/strict';
import { test } from 'node:test';
import { thumbPrompt } from './thumb-prompt.js';

test('the background prompt is the title and theme, with stand-ins for empty ones', () => {
  const tail = 'dramatic YouTube thumbnail background, strong subject, high contrast, no text, no letters';
  const cases = [
    [' Why rivers run dry ', ' dusty western ', `Why rivers run dry, dusty western, ${tail}`],
    ['', '', `mysterious dramatic scene, cinematic, ${tail}`],
    ['  ', undefined, `mysterious dramatic scene, cinematic, ${tail}`],
  ];
  for (const [title, theme, prompt] of cases) assert.equal(thumbPrompt(title, theme), prompt);
});
