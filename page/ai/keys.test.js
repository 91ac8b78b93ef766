import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pickKey } from './keys.js';

test('the key in use is the first candidate with text in it', () => {
  const cases = [
    [['typed', 'stored', true], 'typed'],
    [['  typed \n', 'stored', false], 'typed'],
    [['   ', 'stored', true], 'stored'],
    [['', ' stored ', false], 'stored'],
    [[undefined, null, true], 'SERVER'],
    [['', ' \t', true], 'SERVER'],
    [['', '', false], ''],
    [[undefined, null, false], ''],
  ];
  for (const [args, expected] of cases) assert.equal(pickKey(...args), expected, JSON.stringify(args));
});
