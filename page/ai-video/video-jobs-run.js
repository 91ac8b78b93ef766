// The job queue of an AI video run. One loop orders the clips in turn, a minute apart as Agnes's
// free plan wants; the other polls the ordered ones every 15 seconds and collects each finished
// clip. Both end when every job is done, the key is refused or the deadline passes.
import { getAgnesKey } from '../ai/keys.js';
import { aiFailure } from '../ai/failure.js';
import { NO_AGNES_KEY, agnesPollVideo, agnesSubmitVideo, isKeyStop, keyStopFailure } from './agnes-jobs.js';
import { jobCounts, progressText } from './video-progress.js';

const SPACING_MS = 62_000;
const ROUND_MS = 15_000;
export const DOWNLOAD_FAILED = 'could not download the finished clip';

export function newJob(scene, prompt) {
  return { scene, prompt, id: null, done: false, error: null, url: null };
}

// `collect(job)` turns a finished job's clip into footage and answers whether it could.
// Answers the key failure that ended the run, or null.
export async function runVideoJobs(jobs, { deadline, model, clock, signal, show, collect }) {
  // Ends the waits of both loops once the run is over: the key was refused, or nothing is left
  // to wait for.
  const over = new AbortController();
  const waits = signal ? AbortSignal.any([signal, over.signal]) : over.signal;
  let keyFailure = null;
  let ordering = true;
  let lastOrder = null;

  const progress = () => show(progressText(jobCounts(jobs)));
  const canGoOn = () => !keyFailure && !signal?.aborted && clock.now() < deadline;
  // Every job is done, or can no longer be ordered.
  const settled = () => jobs.every((job) => job.done || (!job.id && !ordering));
  const keyStopped = (failure) => {
    keyFailure = keyStopFailure(failure);
    over.abort();
  };
  const finish = (job, error) => {
    job.done = true;
    job.error = error;
    progress();
  };

  // Whether ordering may go on with the next job.
  async function order(job) {
    try {
      job.id = await agnesSubmitVideo(job.prompt, job.scene.end - job.scene.start, deadline, show, { model, clock, signal: waits });
      lastOrder = clock.now();
      progress();
      return true;
    } catch (failure) {
      // Stopped, or out of time waiting for a busy Agnes: this job and the rest are left.
      if (!canGoOn() || failure.pastDeadline) return false;
      finish(job, failure.message);
      if (isKeyStop(failure)) keyStopped(failure);
      return !keyFailure;
    }
  }

  async function orderer() {
    for (const job of jobs) {
      if (lastOrder !== null) {
        // A clip ordered after the deadline would be paid for and never collected.
        if (lastOrder + SPACING_MS >= deadline) break;
        await clock.sleep(lastOrder + SPACING_MS - clock.now(), waits);
      }
      // Checked after the wait: the poller may have met a refused key meanwhile.
      if (!canGoOn()) break;
      if (!getAgnesKey()) {
        keyStopped(aiFailure(NO_AGNES_KEY));
        break;
      }
      if (!(await order(job))) break;
    }
    ordering = false;
    // The last order may have failed: the poller need not sleep out its round.
    if (settled()) over.abort();
  }

  async function check(job) {
    if (!job.url) {
      let state;
      try {
        state = await agnesPollVideo(job.id, { model, signal: waits });
      } catch (failure) {
        keyStopped(failure);
        return;
      }
      if (!state.done) return;
      if (state.error) return finish(job, state.error);
      job.url = state.url;
    }
    // A failed download is tried again next round, with the link already known.
    if (await collect(job)) finish(job, null);
  }

  async function poller() {
    for (;;) {
      for (const job of jobs) {
        if (!canGoOn()) break;
        if (job.id && !job.done) await check(job);
      }
      if (!canGoOn() || settled()) return;
      await clock.sleep(Math.min(ROUND_MS, deadline - clock.now()), waits);
    }
  }

  await clock.together([orderer, poller]);
  if (!signal?.aborted) {
    for (const job of jobs) if (job.url && !job.done) finish(job, DOWNLOAD_FAILED);
  }
  return keyFailure;
}
