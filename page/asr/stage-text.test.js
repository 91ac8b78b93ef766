import assert from 'node:assert/strict';
import test from 'node:test';
import { stageText } from './stage-text.js';

test('stage texts longer than 42 characters are cut to 40 and an ellipsis', () => {
  const cases = [
    ['Starting the speech engine…', 'Starting the speech engine…'],
    ['x'.repeat(42), 'x'.repeat(42)],
    ['x'.repeat(43), `${'x'.repeat(40)}…`],
    ['Downloading the speech model (only the first time)… 45%', 'Downloading the speech model (only the f…'],
  ];
  for (const [text, expected] of cases) assert.equal(stageText(text), expected);
});
