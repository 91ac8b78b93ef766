import assert from 'node:assert/strict';
import test from 'node:test';
import { PROBLEMS, reportProblem } from './problems.js';

test('reportProblem keeps tidy records of the last 40 problems', () => {
  PROBLEMS.length = 0;
  reportProblem('step-failed', '  Could not\n load   the voice ', 'Shown in: audioInfo');
  assert.equal(PROBLEMS.length, 1);
  const [first] = PROBLEMS;
  assert.equal(first.kind, 'step-failed');
  assert.equal(first.title, 'Could not load the voice');
  assert.equal(first.detail, 'Shown in: audioInfo');
  assert.equal(typeof first.at, 'number');

  reportProblem('page-error', 'x'.repeat(500), 'y'.repeat(5000));
  assert.equal(PROBLEMS[1].title.length, 220);
  assert.equal(PROBLEMS[1].detail.length, 1800);

  for (let i = 0; i < 45; i++) reportProblem('page-error', `problem ${i}`, '');
  assert.equal(PROBLEMS.length, 40);
  assert.equal(PROBLEMS[0].title, 'problem 5');
  assert.equal(PROBLEMS.at(-1).title, 'problem 44');
});

test('reportProblem never throws', () => {
  const hostile = { toString() { throw new Error('no text'); } };
  assert.doesNotThrow(() => reportProblem('page-error', hostile, hostile));
});
