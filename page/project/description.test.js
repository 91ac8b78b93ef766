import assert from 'node:assert/strict';
import { test } from 'node:test';
import { projectDescriber, putDescription, readDescription } from './description.js';
import { SCHEMA } from './fields.js';
import { contextOf, emptyState, sampleState } from './test-support/sample-project.js';

// What a field's put gives back, without the drawing caches and element stand-ins.
function comparable(state) {
  const { S, ED, controls } = state;
  return {
    S: { ...S, pool: S.pool.map(({ el, ...rest }) => rest) },
    ED: { ...ED, layers: ED.layers.map((L) => Object.fromEntries(Object.entries(L).filter(([k]) => !k.startsWith('_')))) },
    controls,
  };
}

async function reopen(text) {
  const state = emptyState();
  const c = contextOf(state);
  await putDescription(c, readDescription(text));
  return { state, c };
}

test('a project put back from its description equals the one saved, and reads the same again', async () => {
  const saved = sampleState();
  const text = projectDescriber().text(contextOf(saved));
  const { state, c } = await reopen(text);
  assert.deepEqual(comparable(state), comparable(saved));
  assert.equal(projectDescriber().text(c), text);
  assert.equal(JSON.parse(text).schema, SCHEMA);
});

test('an edit in place shows in the next text, though the long fields keep theirs cached', () => {
  const state = sampleState();
  const c = contextOf(state);
  const describer = projectDescriber();
  const first = describer.text(c);
  assert.equal(describer.text(c), first);
  const cases = [
    ['caption text', () => { state.S.captions[1].text = 'friends!'; }, (d) => d.captions[1].text, 'friends!'],
    ['scene lock', () => { state.S.scenes[1].locked = true; }, (d) => d.scenes[1].locked, true],
    ['word time', () => { state.S.captions[0].words[1].e = 1.1; }, (d) => d.captions[0].words[1].e, 1.1],
    ['layer text', () => { state.ED.layers[0].text = 'New title'; }, (d) => d.layers.list[0].text, 'New title'],
    ['setting', () => { state.controls.grade = 'mono'; }, (d) => d.settings[0][1], 'mono'],
    ['scene added', () => { state.S.scenes.push({ ...state.S.scenes[1], i: 2 }); }, (d) => d.scenes.length, 3],
    ['pool media found', () => { state.S.pool[0].hash = 'f'.repeat(64); }, (d) => d.pool.items[0].hash, 'f'.repeat(64)],
    ['pool item relabelled', () => { state.S.pool[1].label = 'Stock · waves'; }, (d) => d.pool.items[1].label, 'Stock · waves'],
    ['pool item removed', () => { state.S.pool.splice(0, 1); }, (d) => d.pool.items.map((x) => x.id), [4]],
    ['transcript phrase', () => { state.S.transcript[0].text = 'Hi'; }, (d) => d.transcript[0].text, 'Hi'],
    ['no transcript', () => { state.S.transcript = null; }, (d) => d.transcript, []],
  ];
  for (const [name, edit, read, want] of cases) {
    edit();
    assert.deepEqual(read(JSON.parse(describer.text(c))), want, name);
  }
});

test('fields a newer page wrote are kept on load and written back', async () => {
  const newer = JSON.parse(projectDescriber().text(contextOf(sampleState())));
  newer.schema = SCHEMA + 1;
  newer.voiceEffects = { echo: 0.2, track: 'f'.repeat(64) };
  newer.chapters = [{ at: 0, title: 'Start' }];
  const described = readDescription(JSON.stringify(newer));
  assert.deepEqual(described.unknown, { voiceEffects: newer.voiceEffects, chapters: newer.chapters });
  const { c } = await reopen(JSON.stringify(newer));
  const describer = projectDescriber();
  describer.keep(described.unknown);
  const written = JSON.parse(describer.text(c));
  assert.deepEqual(written.voiceEffects, newer.voiceEffects);
  assert.deepEqual(written.chapters, newer.chapters);
});

test('a description lacking a field leaves the page its own', async () => {
  const text = JSON.stringify({ schema: 1, captions: [{ start: 0, end: 1, text: 'only this', words: [] }] });
  const { state } = await reopen(text);
  assert.equal(state.S.captions[0].text, 'only this');
  assert.deepEqual(state.controls, emptyState().controls);
});

test('texts that are no description are refused', () => {
  for (const text of ['', '{"schema":1', '[]', 'null', '{"captions":[]}', '{"schema":"1"}']) {
    assert.throws(() => readDescription(text), undefined, text);
  }
});
