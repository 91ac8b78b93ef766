import assert from 'node:assert/strict';
import { test } from 'node:test';
import { softenPrompt } from './soften-prompt.js';

const TAIL = ', tasteful, safe for work, non-violent';

test('harsh words go, the gaps they leave close, the gentle tail follows', () => {
  const cases = [
    ['war victims, weapons, smoke', `war, smoke${TAIL}`],
    ['blood gore', TAIL],
    ['Body bags in the Dead of night', `in the of night${TAIL}`],
    ['a body bag , a knife', `a, a${TAIL}`],
    // Whole words only: longer words that merely contain a listed one stay.
    ['the deadline nears, a diet plan, gunsmith tools', `the deadline nears, a diet plan, gunsmith tools${TAIL}`],
    // Words beginning with a listed start go whole, in any case.
    ['KILLERS stalk bloody streets, Terrorized town', `stalk streets, town${TAIL}`],
    ['old  man \t walking', `old man walking${TAIL}`],
    ['', TAIL],
  ];
  for (const [prompt, expected] of cases) assert.equal(softenPrompt(prompt), expected, prompt);
});
