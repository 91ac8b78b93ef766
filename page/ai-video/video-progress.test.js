import assert from 'node:assert/strict';
import { test } from 'node:test';
import { closingLine, jobCounts, progressText, stageText } from './video-progress.js';

test('progress counts each job once, by how far it got', () => {
  const jobs = [
    { id: 'a', done: true, error: null },
    { id: 'b', done: false, error: null },
    { id: null, done: true, error: 'Agnes answered 400: bad prompt' },
    { id: null, done: false, error: null },
    { id: 'e', done: true, error: 'Agnes could not make this clip' },
  ];
  assert.deepEqual(jobCounts(jobs), { made: 1, failed: 2, running: 1, waiting: 1 });
  assert.equal(progressText(jobCounts(jobs)), 'Agnes AI video: 1 ready, 1 being made, 1 waiting to start, 2 failed.');
  // Three jobs, the second failing to submit.
  const three = [{ id: 'a', done: false }, { id: null, done: true, error: 'no' }, { id: null, done: false }];
  assert.equal(progressText(jobCounts(three)), 'Agnes AI video: 0 ready, 1 being made, 1 waiting to start, 1 failed.');
  assert.equal(progressText({ made: 2, running: 0, waiting: 0, failed: 0 }), 'Agnes AI video: 2 ready, 0 being made, 0 waiting to start.');
});

test('the short form keeps 42 characters whole and cuts longer ones to 40 and an ellipsis', () => {
  const cases = [
    ['x'.repeat(42), 'x'.repeat(42)],
    ['x'.repeat(43), `${'x'.repeat(40)}…`],
    ['Agnes AI video: 0 ready, 1 being made, 2 waiting to start.', 'Agnes AI video: 0 ready, 1 being made, 2…'],
    ['', ''],
  ];
  for (const [text, want] of cases) assert.equal(stageText(text), want, text);
});

test('the closing line names what was made, what failed and what was left', () => {
  const cases = [
    [{ made: 3, failed: 0, left: 0 }, '3 Agnes AI video clips added to the video.', 'ok'],
    [{ made: 1, failed: 0, left: 0 }, '1 Agnes AI video clip added to the video.', 'ok'],
    [{ made: 1, failed: 1, left: 0, firstError: 'Agnes answered 500: busy' },
      '1 Agnes AI video clip added to the video. 1 failed (Agnes answered 500: busy).', 'warn'],
    [{ made: 0, failed: 0, left: 2 }, '0 Agnes AI video clips added to the video. 2 were not ready in time — those scenes use other footage.', 'warn'],
    [{ made: 1, failed: 2, left: 1, firstError: 'could not download the finished clip' },
      '1 Agnes AI video clip added to the video. 2 failed (could not download the finished clip). 1 were not ready in time — those scenes use other footage.', 'warn'],
    [{ made: 0, failed: 0, left: 0 }, '0 Agnes AI video clips added to the video.', 'warn'],
  ];
  for (const [counts, text, kind] of cases) assert.deepEqual(closingLine(counts), { text, kind }, text);
});
