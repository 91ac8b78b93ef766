import assert from 'node:assert/strict';
import test from 'node:test';
import { layoutCaption } from '../captions/layout.js';
import { measuringContext } from '../captions/test-support/measure.js';
import { templateById } from '../captions/templates.js';
import { setCaptionText } from './caption-text.js';
import { caption } from './test-support/caption.js';

const near = (a, b) => Math.abs(a - b) < 1e-9;

test('setCaptionText shares the caption span by letters + 1 and keeps its timing', () => {
  const cap = caption(2, 3, 3.5, 'old', 'words');
  assert.equal(setCaptionText(cap, '  Hi \t\n there '), true);
  assert.equal(cap.text, 'Hi there');
  assert.deepEqual(cap.words.map((w) => w.w), ['Hi', 'there']);
  assert.ok(near(cap.words[0].s, 2) && near(cap.words[0].e, 2 + 1 / 3) && near(cap.words[1].s, 2 + 1 / 3) && near(cap.words[1].e, 3));
  assert.deepEqual([cap.start, cap.end, cap.showEnd], [2, 3, 3.5]);
});

test('a caption laid out before its words were changed is laid out anew from the page cache', () => {
  const ctx = measuringContext();
  const drawn = () => layoutCaption(ctx, cap, templateById('ink'), 20, 1000, null).lines
    .map((line) => line.words.map((word) => word.text).join(' '));
  const cap = caption(2, 3, 3.5, 'old', 'words');
  assert.deepEqual(drawn(), ['old words']);
  setCaptionText(cap, 'new words here');
  assert.deepEqual(drawn(), ['new words here']);
});

test('setCaptionText sets the displayed forms', () => {
  const cap = caption(0, 1, 1, 'x');
  setCaptionText(cap, 'well, however,');
  assert.deepEqual(cap.words.map((w) => [w.w, w.d]), [['well,', 'well,'], ['however,', 'however']]);
});

test('setCaptionText with no words changes nothing', () => {
  for (const typed of ['', '   \t ', null]) {
    const cap = caption(1, 2, 2.5, 'keep', 'me');
    const before = structuredClone(cap);
    assert.equal(setCaptionText(cap, typed), false);
    assert.deepEqual(cap, before);
  }
});
