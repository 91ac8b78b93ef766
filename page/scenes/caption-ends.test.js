import assert from 'node:assert/strict';
import test from 'node:test';
import { endsClause, endsSentence } from './caption-ends.js';

test('sentence and clause ends, past closing quotes and brackets', () => {
  const cases = [
    ['It ends.', true, false],
    ['Really?!', true, false],
    ['and then…', true, false],
    ['वह गया।', true, false],
    ['لماذا؟', true, false],
    ['فوج ہار گئی۔', true, false],
    ['सेना हार गई॥', true, false],
    ['«انتهت!»', true, false],
    ['والجيش،', false, true],
    ['ثم؛', false, true],
    ['He said "stop."  ', true, false],
    ["(it's over!)", true, false],
    ['“Why?”', true, false],
    ['[done.]’', true, false],
    ['first,', false, true],
    ['so;', false, true],
    ['as follows:', false, true],
    ['wait —', false, true],
    ['from –', false, true],
    ['well-', false, true],
    ['(a pause,)', false, true],
    ['no ending', false, false],
    ['3.5 times', false, false],
    ['.hidden word', false, false],
    ['', false, false],
  ];
  for (const [text, sentence, clause] of cases) {
    assert.equal(endsSentence(text), sentence, `sentence: ${text}`);
    assert.equal(endsClause(text), clause, `clause: ${text}`);
  }
});
