import assert from 'node:assert/strict';
import { test } from 'node:test';
import { setCaptionText } from '../voice/caption-text.js';
import { caption } from '../voice/test-support/caption.js';
import { captionTextKeeper } from './caption-text.js';
import { readSnapshot, takeSnapshot } from './snapshot.js';

const captions = () => [caption(0, 1, 1.2, 'Hello', 'world,'), caption(1.2, 2, 2.5, 'Again')];

function project(caps) {
  return {
    layers: [{ id: 'L1', type: 'text', text: 'Hi', x: 0.5, _cache: { big: true } }],
    capOff: false,
    scenes: [
      { i: 0, start: 0, end: 1, itemId: 3, locked: true, text: 'Hello world', term: 'world', vary: 2, tr: 'fade', grade: null, visual: 'a globe', repeat: false, scratch: 1 },
      { i: 1, start: 1, end: 2, itemId: null, text: 'Again', term: 'again' },
    ],
    settings: [['grade', 'vivid'], ['kenburns', true], ['missing', null]],
    aspect: '9:16',
    marks: { fill: true, active: false },
    captions: caps,
  };
}

test('a snapshot gives back layers without caches, scenes with their kept fields, settings, shape and marks', () => {
  const keeper = captionTextKeeper();
  const snap = takeSnapshot(project(captions()), keeper);
  const back = readSnapshot(snap, captionTextKeeper(), []);
  assert.deepEqual(back.layers, [{ id: 'L1', type: 'text', text: 'Hi', x: 0.5 }]);
  assert.deepEqual(back.scenes[0], {
    i: 0, start: 0, end: 1, itemId: 3, locked: true, text: 'Hello world', term: 'world', vary: 2, tr: 'fade', grade: null, visual: 'a globe', repeat: false,
  });
  assert.deepEqual(back.scenes[1], {
    i: 1, start: 1, end: 2, itemId: null, locked: false, text: 'Again', term: 'again', vary: 0, tr: null, grade: null, visual: null, repeat: false,
  });
  assert.deepEqual(back.settings, [['grade', 'vivid'], ['kenburns', true], ['missing', null]]);
  assert.equal(back.aspect, '9:16');
  assert.deepEqual(back.marks, { fill: true, active: false });
  assert.deepEqual(back.captions, captions());
});

// Counts the caption lists turned into text while `run` runs.
function captionStringifies(run) {
  const real = JSON.stringify;
  let count = 0;
  JSON.stringify = (value, ...rest) => {
    if (Array.isArray(value) && value[0]?.words) count += 1;
    return real(value, ...rest);
  };
  try {
    run();
  } finally {
    JSON.stringify = real;
  }
  return count;
}

test('snapshots of unchanged captions share one text; any change to them makes a new one', () => {
  const edits = [
    ['retyped words', (caps) => setCaptionText(caps[0], 'Goodbye there')],
    ['a word time moved in place', (caps) => { caps[1].words[0].s = 1.3; }],
    ['a display form changed', (caps) => { caps[0].words[1].d = 'world,'; }],
    ['a caption removed', (caps) => caps.splice(1, 1)],
    ['a field added', (caps) => { caps[0].lang = 'english'; }],
    ['the list replaced', (caps, set) => set([caption(0, 1, 1, 'Other')])],
  ];
  for (const [name, edit] of edits) {
    const keeper = captionTextKeeper();
    const p = project(captions());
    const first = takeSnapshot(p, keeper);
    assert.equal(captionStringifies(() => takeSnapshot(p, keeper)), 0, `${name}: unchanged captions are not copied`);
    edit(p.captions, (list) => { p.captions = list; });
    let second;
    assert.equal(captionStringifies(() => { second = takeSnapshot(p, keeper); }), 1, name);
    assert.equal(second.caps, JSON.stringify(p.captions), name);
    assert.equal(readSnapshot(first, keeper, p.captions).captions.length, JSON.parse(first.caps).length, name);
  }
});

test('a new list that reads the same as the last one shares its text', () => {
  const keeper = captionTextKeeper();
  const first = takeSnapshot(project(captions()), keeper);
  let again;
  assert.equal(captionStringifies(() => { again = takeSnapshot(project(captions()), keeper); }), 0);
  assert.equal(again.caps, first.caps);
});

test('restoring reuses the current captions when they read the same, else makes them from the text', () => {
  const keeper = captionTextKeeper();
  const p = project(captions());
  const before = takeSnapshot(p, keeper);
  assert.equal(readSnapshot(before, keeper, p.captions).captions, p.captions);

  setCaptionText(p.captions[0], 'Changed words');
  const restored = readSnapshot(before, keeper, p.captions).captions;
  assert.notEqual(restored, p.captions);
  assert.deepEqual(restored, captions());
  // The restored list is now the known one: a snapshot of it shares the text it came from.
  assert.equal(takeSnapshot({ ...p, captions: restored }, keeper).caps, before.caps);
});
