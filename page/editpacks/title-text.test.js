import assert from 'node:assert/strict';
import { test } from 'node:test';
import { titleText } from './title-text.js';

const caps = (...texts) => texts.map((text, i) => ({ start: i, end: i + 1, text }));

test('titleText: topic line, else the first captions up to the first sentence end, else "My video"', () => {
  const cases = [
    ['Topic: How the Roman Empire Fell Apart In Only Twenty Short Years\nSetting: Rome', [], 'How the Roman Empire Fell Apart In…'],
    ['setting: x\nTOPIC:    "Saint Michael"  \nEra: now', caps('ignored'), 'Saint Michael'],
    ['Topic: “Quoted” words', [], 'Quoted words'],
    ['', caps('Money is', 'a tool. It', 'works'), 'Money is a tool'],
    ['', caps('Why', 'do we fear?', 'Nobody'), 'Why do we fear'],
    ['', caps('one', 'two', 'three', 'four. five'), 'one two three'],
    ['', caps('a b c d e f g', 'h'), 'a b c d e f g…'],
    ['', caps('. Starts with a stop'), 'My video'],
    ['', [], 'My video'],
    ['Topic:  \nEra: now', caps('Empty topic'), 'Empty topic'],
    [null, null, 'My video'],
  ];
  for (const [brief, captions, want] of cases) assert.equal(titleText(brief, captions), want, JSON.stringify(brief));
});
