import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sharedRuns } from './shared-runs.js';

// A run that finishes when told to, and counts how often it was started.
function controlled() {
  const job = { starts: 0, report: null, finish: null, fail: null };
  job.start = (report) => {
    job.starts++;
    job.report = report;
    return new Promise((resolve, reject) => Object.assign(job, { finish: resolve, fail: reject }));
  };
  return job;
}

test('callers that ask while a run goes share it and hear its progress from then on', async () => {
  const join = sharedRuns();
  const job = controlled();
  const heard = { a: [], b: [] };
  const a = join('k', job.start, (v) => heard.a.push(v));
  await null;
  job.report(10);
  const b = join('k', job.start, (v) => heard.b.push(v));
  job.report(50);
  job.finish('done');
  assert.deepEqual(await Promise.all([a, b]), ['done', 'done']);
  assert.equal(job.starts, 1);
  assert.deepEqual(heard, { a: [10, 50], b: [50] });
});

test('other keys run apart, and a finished or failed run is forgotten', async () => {
  const join = sharedRuns();
  const one = controlled();
  const two = controlled();
  const a = join('one', one.start);
  const b = join('two', two.start);
  await null;
  one.fail(new Error('no network'));
  two.finish('two');
  await assert.rejects(a, /no network/);
  assert.equal(await b, 'two');
  const again = join('one', one.start);
  await null;
  one.finish('retried');
  assert.equal(await again, 'retried');
  assert.equal(one.starts, 2);
});

test('a start that throws at once fails its callers and is forgotten', async () => {
  const join = sharedRuns();
  await assert.rejects(join('k', () => {
    throw new Error('refused');
  }), /refused/);
  assert.equal(await join('k', async () => 'next'), 'next');
});
