import assert from 'node:assert/strict';
import { test } from 'node:test';
import { exportStageText, failureToShow } from './stages.js';

test('the export stage shown on the button', () => {
  for (const [text, shown] of [
    ['Saving…', '5/5 Saving…'],
    ['Saving the file 80%', '5/5 Saving the file 80%'],
    ['Frames 120/900', '4/5 Frames 120/900'],
    ['Preparing sound…', '4/5 Preparing sound…'],
    ['', '4/5 '],
  ]) assert.equal(exportStageText(text), shown);
});

test('failures whose message is already on screen show nothing more', () => {
  for (const [error, shown] of [
    [new Error('No AI footage could be made.'), 'No AI footage could be made.'],
    [new Error('empty'), ''],
    [new Error(''), ''],
    [undefined, ''],
    [{}, ''],
  ]) assert.equal(failureToShow(error), shown);
});
