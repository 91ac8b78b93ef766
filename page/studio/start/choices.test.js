import assert from 'node:assert/strict';
import { test } from 'node:test';
import { PRES_SHAPES } from '../../layers/tables.js';
import { ES_STEPS, failureNote, footageKind, readyPlayhead, readyZoom, shapeLabel } from './choices.js';

test('the run\'s steps in order', () => {
  assert.deepEqual(ES_STEPS.map((s) => s.id), ['listen', 'scenes', 'footage', 'presenter', 'edit', 'ready']);
});

test('footageKind: stock only when chosen and available', () => {
  const cases = [['stock', true, 'stock'], ['stock', false, 'ai'], ['ai', true, 'ai'], ['ai', false, 'ai'], [undefined, true, 'ai']];
  for (const [choice, ok, want] of cases) assert.equal(footageKind(choice, ok), want, `${choice} ${ok}`);
});

test('failureNote: message or text form, at most 160 characters', () => {
  assert.equal(failureNote(new Error('no voice')), 'no voice');
  assert.equal(failureNote('plain words'), 'plain words');
  assert.equal(failureNote(new Error('x'.repeat(200))).length, 160);
  assert.equal(failureNote(undefined), 'undefined');
});

test('ready view: playhead and zoom', () => {
  assert.deepEqual([1, 3.2, 10, 2000].map(readyPlayhead), [0.5, 1.6, 1.6, 1.6]);
  assert.deepEqual([0.3, 14, 40].map(readyZoom), [14, 14, 40]);
});

test('shape buttons are named without the cut-out\'s note', () => {
  assert.deepEqual(PRES_SHAPES.map((s) => shapeLabel(s.name)), ['Cut-out', 'Circle', 'Rounded box', 'Box']);
});
