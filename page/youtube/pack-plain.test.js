import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readPack } from './pack-answer.js';
import { narrationTags, plainPack, scriptPlain } from './pack-plain.js';

test('tags without AI: words of five or more letters a–z and apostrophe, by count then first appearance', () => {
  const cases = [
    ['Rivers and forests. Forests grow; RIVERS flow, rivers rise.', ['rivers', 'forests']],
    // Stop words and short words stay out; other letters break a word.
    ['Something about nothing: the naïve rivers, the café people.', ['rivers']],
    // "don't" has five of the counted characters.
    ["Don't mention the sailor's lantern; sailor's lantern.", ["sailor's", 'lantern', "don't", 'mention']],
    ['Москва и Санкт-Петербург — большие города.', []],
    ['', []],
  ];
  for (const [narration, tags] of cases) assert.deepEqual(narrationTags(narration), tags, narration);
  // Fourteen words once each, the last one twice more: it leads, the rest follow in order, twelve in all.
  const words = ['alpha', 'bravo', 'charlie', 'delta', 'echoes', 'foxtrot', 'golfer', 'hotels', 'india', 'juliet', 'kilos', 'limas', 'mikes', 'oscars'];
  assert.deepEqual(narrationTags(`${words.join(' ')} oscars oscars`), ['oscars', ...words.slice(0, 11)]);
});

test('the pack without AI: "New video", the opening cut to 900 and the request to subscribe, no thumbnail text', () => {
  const long = 'x'.repeat(1000);
  const cases = [
    ['First part.\n\nSecond part.\n\nThird part.', 'First part.\n\nSecond part.\n\nSubscribe for more.'],
    [long, `${'x'.repeat(900)}\n\nSubscribe for more.`],
    ['Москва — большой город.', 'Москва — большой город.\n\nSubscribe for more.'],
  ];
  for (const [narration, description] of cases) {
    const pack = readPack(plainPack(narration));
    assert.deepEqual({ ...pack, tags: undefined }, { title: 'New video', alternatives: [], description, tags: undefined, thumbText: '' });
  }
  assert.equal(readPack(plainPack('Rivers rivers forests')).tags, 'rivers, forests');
});

test('the narration is every caption’s text joined by single spaces', () => {
  assert.equal(scriptPlain([{ text: 'One.' }, { text: 'Two words.' }, {}, { text: 'Three' }]), 'One. Two words.  Three');
  assert.equal(scriptPlain([]), '');
});
