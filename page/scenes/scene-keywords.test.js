import assert from 'node:assert/strict';
import test from 'node:test';
import { sceneKeywords } from './scene-keywords.js';

test('sceneKeywords keeps the four longest telling words, longest first', () => {
  const cases = [
    ['longest first, equal lengths in spoken order', 'The ancient castle stood above a misty valley', ['ancient', 'castle', 'valley', 'stood']],
    ['only the first four', 'Mountains, rivers, forests, deserts and oceans', ['mountains', 'forests', 'deserts', 'rivers']],
    ['stop words and short words go', 'They were never there and you know it, but the sun was red', []],
    ['exactly four letters stay, three go', 'Gold ore mine', ['gold', 'mine']],
    ['a repeat counts once', 'Storm after storm, the storm returned', ['returned', 'storm']],
    ['case, possessives and apostrophes as in search terms', "The Queen's GARDEN wasn't hers", ['garden', 'queen']],
    ['no text', '', []],
  ];
  for (const [name, text, words] of cases) assert.deepEqual(sceneKeywords({ i: 0, text }), words, name);
});

test('sceneKeywords of a scene without text', () => {
  assert.deepEqual(sceneKeywords({ i: 3 }), []);
});
