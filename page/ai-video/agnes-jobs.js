// Agnes video jobs: ordering one clip, waiting out busy answers up to the deadline, and asking how
// a job is getting on.
import { val } from '../core/dom.js';
import { agnesFetch } from '../ai/agnes.js';
import { NO_AGNES } from '../ai/ai-errors.js';
import { AGNES_PLATFORM_URL } from '../ai/addresses.js';
import { aiFailure } from '../ai/failure.js';
import { hideKeys } from '../ai/keys.js';
import { realClock } from './run-clock.js';
import { NO_JOB_ID, isKeyFailure, jobIdOf, readPollAnswer, submitRetry } from './video-answers.js';
import { DEFAULT_VIDEO_MODEL, agnesVideoPayload, pollPath } from './video-request.js';

export const NO_AGNES_KEY = `No Agnes key. Open “API keys” in step 9 and paste your key from ${AGNES_PLATFORM_URL}.`;

const SUBMIT_TIMEOUT_MS = 120_000;
const POLL_TIMEOUT_MS = 60_000;

export function videoModel() {
  return val('agnesVideoModel', '') || DEFAULT_VIDEO_MODEL;
}

// Failures after which no job can go on: the key was refused, or there is none any more.
export function isKeyStop(failure) {
  return isKeyFailure(failure) || failure?.message === NO_AGNES;
}

// The message a key stop is shown with.
export function keyStopFailure(failure) {
  return failure.message === NO_AGNES ? aiFailure(NO_AGNES_KEY) : failure;
}

// The job number. A busy Agnes is asked again after its wait, unless that wait would end after
// `deadline`: then the failure is passed on marked `pastDeadline`, for the caller to stop
// ordering rather than count the job as failed. `say` hears each wait.
export async function agnesSubmitVideo(prompt, seconds, deadline, say, { model = videoModel(), clock = realClock, signal } = {}) {
  const body = agnesVideoPayload(prompt, seconds, { model, aspect: val('aspect', '16:9') });
  for (;;) {
    let failure;
    try {
      const id = jobIdOf(await agnesFetch('/v1/videos', { method: 'POST', body, timeout: SUBMIT_TIMEOUT_MS, signal }));
      if (id) return id;
      failure = aiFailure(NO_JOB_ID);
    } catch (error) {
      failure = error;
    }
    const retry = submitRetry(failure);
    if (!retry || signal?.aborted) throw failure;
    if (clock.now() + retry.ms > deadline) throw Object.assign(failure, { pastDeadline: true });
    say?.(retry.say);
    await clock.sleep(retry.ms, signal);
  }
}

// { done, url } or { done, error } or { done: false, progress }. A poll that fails counts as not
// done yet, unless the key is at fault.
export async function agnesPollVideo(id, { model = videoModel(), signal } = {}) {
  let answer;
  try {
    answer = await agnesFetch(pollPath(id, model), { timeout: POLL_TIMEOUT_MS, signal });
  } catch (failure) {
    if (isKeyStop(failure)) throw failure;
    return { done: false };
  }
  const state = readPollAnswer(answer);
  return state.error ? { ...state, error: hideKeys(state.error) } : state;
}
