import assert from 'node:assert/strict';
import test from 'node:test';
import { briefKey, briefLines, briefRequest, storyText } from './brief-text.js';

test('the brief is known by the transcript, the caption count and the first caption', () => {
  const captions = [{ text: 'It began in Rome.' }, { text: 'Then it rained.' }];
  assert.equal(briefKey('talk.mp3|100|5|base|english', captions), 'talk.mp3|100|5|base|english|2|It began in Rome.');
  assert.equal(briefKey('', []), '|0|');
  assert.equal(storyText(captions), 'It began in Rome. Then it rained.');
});

test('a long story is sent as its first 6500 and last 2400 characters', () => {
  const exact = 'a'.repeat(9000);
  assert.equal(briefRequest(exact), exact);
  const long = `${'h'.repeat(6500)}${'m'.repeat(101)}${'t'.repeat(2400)}`;
  assert.equal(briefRequest(long), `${'h'.repeat(6500)} … ${'t'.repeat(2400)}`);
});

test('the brief keeps the lines the answer fills, topic always first', () => {
  const full = {
    topic: 'The fall of Rome', setting: ' Rome and its provinces ', era: '5th century',
    characters: ['Odoacer: 40, bearded, chieftain armour', '', 'Romulus: 16, pale, purple robe'],
    look_notes: 'dust and smoke',
  };
  assert.equal(briefLines(full), [
    'Topic: The fall of Rome',
    'Setting: Rome and its provinces',
    'Era: 5th century',
    'Recurring people (keep their look the same): Odoacer: 40, bearded, chieftain armour; Romulus: 16, pale, purple robe',
    'Notes: dust and smoke',
  ].join('\n'));
  assert.equal(briefLines({ setting: '', era: '  ', characters: [], look_notes: null }), 'Topic: ');
});

test('only text counts: other values in the answer are left out, and anything but an object gives no brief', () => {
  const odd = { topic: { name: 'x' }, setting: 7, era: ['x'], characters: [{ name: 'Ann' }, null, ['Bo'], 'Cy: 30'], look_notes: true };
  assert.equal(briefLines(odd), 'Topic: \nRecurring people (keep their look the same): Cy: 30');
  for (const answer of [null, 'Rome', ['Topic'], 42]) assert.equal(briefLines(answer), '', JSON.stringify(answer));
});

test('at most six people, and at most 1400 characters', () => {
  const characters = Array.from({ length: 8 }, (_, i) => `P${i}`);
  assert.equal(briefLines({ topic: 't', characters }), 'Topic: t\nRecurring people (keep their look the same): P0; P1; P2; P3; P4; P5');
  const brief = briefLines({ topic: 'x'.repeat(2000) });
  assert.equal(brief, `Topic: ${'x'.repeat(1393)}`);
});
