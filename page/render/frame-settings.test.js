import assert from 'node:assert/strict';
import test from 'node:test';
import { FRAME_CONTROLS, settingsFrom } from './frame-settings.js';

// Control values by id, read the way the page reads its controls.
const reader = (values) => ({
  num: (id, fallback) => (id in values ? Number(values[id]) : fallback),
  val: (id, fallback) => (id in values ? String(values[id]) : fallback),
  checked: (id) => Boolean(values[id]),
});
const unpicked = { colorOverride: { fill: false, active: false } };

test('picked caption colours count only once the user has changed the picker', () => {
  const read = reader({ template: 'underline', ovFill: '#102030', ovActive: '#00ff00', ovSize: 12, ovX: 80 });
  const cases = [
    [{ fill: false, active: false }, ['#ffffff', '#ffffff', '#f2a900']],
    [{ fill: true, active: false }, ['#102030', '#ffffff', '#f2a900']],
    [{ fill: false, active: true }, ['#ffffff', '#00ff00', '#00ff00']],
  ];
  for (const [colorOverride, [fill, active, bar]] of cases) {
    const { template } = settingsFrom(read, { colorOverride }).caption;
    assert.deepEqual([template.fill, template.active, template.bar.c], [fill, active, bar], JSON.stringify(colorOverride));
    assert.deepEqual([template.id, template.size, template.shiftX], ['underline', 0.12, 0.45]);
  }
});

test('a render draws no sample caption, and the Studio can hide the captions', () => {
  const read = reader({});
  assert.equal(settingsFrom(read, unpicked).caption.sample, true);
  assert.equal(settingsFrom(read, unpicked, { rendering: true }).caption.sample, false);
  assert.equal(settingsFrom(read, unpicked).caption.hidden, false);
  assert.equal(settingsFrom(read, { ...unpicked, ed: { capOff: true } }).caption.hidden, true);
});

test('the settings are plain data that survive a copy unchanged', () => {
  const settings = settingsFrom(reader({ aspect: '9:16', dimPct: 140, retro: 'film', presShow: true }), unpicked);
  assert.deepEqual(JSON.parse(JSON.stringify(settings)), settings);
  assert.deepEqual([settings.size, settings.darken, settings.looks.retro], [[1080, 1920], 0.95, 'film']);
});

test('every control read for the settings, whatever the page state, redraws the preview', () => {
  const state = { colorOverride: { fill: true, active: true }, ed: { capOff: true } };
  const read = new Set();
  const note = (id, fallback) => {
    read.add(id);
    return fallback;
  };
  settingsFrom({ num: note, val: note, checked: (id) => note(id, false) }, state, { rendering: true });
  assert.ok(read.size > 20, `${read.size} controls read`);
  assert.deepEqual([...read].filter((id) => !FRAME_CONTROLS.has(id)), []);
  for (const id of ['aspect', 'outRes', 'dimPct', 'template', 'ovActive', 'ccWarm', 'presPush']) assert.ok(FRAME_CONTROLS.has(id), id);
});
