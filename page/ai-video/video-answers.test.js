import assert from 'node:assert/strict';
import { test } from 'node:test';
import { AGNES_QUEUE_CODES, jobIdOf, readPollAnswer, submitRetry } from './video-answers.js';

test('the job number is the first id the answer has, as text', () => {
  const cases = [
    [{ video_id: 'v1', task_id: 't1', id: 'i1' }, 'v1'],
    [{ task_id: 't1', id: 'i1' }, 't1'],
    [{ id: 42 }, '42'],
    [{ video_id: '', data: { video_id: 'd1', id: 'd2' } }, 'd1'],
    [{ data: { id: 0 } }, '0'],
    [{ message: 'queued' }, ''],
    [null, ''],
  ];
  for (const [answer, want] of cases) assert.equal(jobIdOf(answer), want, JSON.stringify(answer));
});

test('poll answers: finished with a link, failed with a reason, or still running', () => {
  const cases = [
    [{ status: 'Completed', video_url: 'https://a/1.mp4', url: 'https://a/2.mp4' }, { done: true, url: 'https://a/1.mp4' }],
    [{ status: 'succeeded', url: 'https://a/2.mp4' }, { done: true, url: 'https://a/2.mp4' }],
    [{ status: 'SUCCESS', data: { url: 'https://a/4.mp4', video_url: 'https://a/3.mp4' } }, { done: true, url: 'https://a/3.mp4' }],
    [{ status: 'completed' }, { done: true, error: 'finished without a video link' }],
    [{ status: 'failed', error: { message: 'prompt refused', code: 'policy' }, message: 'no' }, { done: true, error: 'prompt refused' }],
    [{ status: 'error', error: { code: 5003 } }, { done: true, error: '5003' }],
    [{ status: 'cancelled', message: 'cancelled by the queue' }, { done: true, error: 'cancelled by the queue' }],
    [{ status: 'failed' }, { done: true, error: 'Agnes could not make this clip' }],
    [{ status: 'processing', progress: 40 }, { done: false, progress: 40 }],
    [{ status: 'queued' }, { done: false, progress: undefined }],
    [{}, { done: false, progress: undefined }],
  ];
  for (const [answer, want] of cases) assert.deepEqual(readPollAnswer(answer), want, JSON.stringify(answer));
});

test('busy answers are sent again after a wait; anything else is not', () => {
  const rate = { ms: 65_000, say: 'Agnes limit reached — waiting a minute…' };
  const queue = { ms: 45_000, say: 'Agnes video queue is busy — retrying in 45 seconds…' };
  const cases = [
    [{ status: 429 }, rate],
    [{ status: 429, code: 'video_queue_full' }, rate],
    [{ status: 400, code: 'video_queue_full' }, queue],
    [{ status: 500, code: 'fail_to_fetch_task' }, queue],
    [{ status: 502 }, queue],
    [{ status: 503 }, queue],
    [{ status: 500 }, null],
    [{ status: 401 }, null],
    [{ status: 400, code: 'bad_prompt' }, null],
    [{}, null],
  ];
  for (const [failure, want] of cases) assert.deepEqual(submitRetry(failure), want, JSON.stringify(failure));
  assert.deepEqual(AGNES_QUEUE_CODES, ['video_queue_full', 'fail_to_fetch_task']);
});
