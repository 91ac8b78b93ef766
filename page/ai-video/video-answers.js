// Reading Agnes's answers about video jobs: the job number of a submission, the state of a polled
// job, and which failed submissions are worth sending again.

export const AGNES_QUEUE_CODES = ['video_queue_full', 'fail_to_fetch_task'];

export const NO_JOB_ID = 'Agnes did not return a job number';
export const NO_VIDEO_LINK = 'finished without a video link';
export const CLIP_NOT_MADE = 'Agnes could not make this clip';

const FINISHED = ['completed', 'succeeded', 'success'];
const FAILED = ['failed', 'error', 'cancelled'];

const RATE_LIMITED = { ms: 65_000, say: 'Agnes limit reached — waiting a minute…' };
const QUEUE_BUSY = { ms: 45_000, say: 'Agnes video queue is busy — retrying in 45 seconds…' };

// The first value that is there at all, as text; empty when none is.
function firstText(...values) {
  const found = values.find((value) => value !== undefined && value !== null && value !== '');
  return found === undefined ? '' : String(found);
}

export function jobIdOf(answer) {
  return firstText(answer?.video_id, answer?.task_id, answer?.id, answer?.data?.video_id, answer?.data?.id);
}

// { done: true, url } or { done: true, error } or { done: false, progress }.
export function readPollAnswer(answer) {
  const status = String(answer?.status ?? '').toLowerCase();
  if (FINISHED.includes(status)) {
    const url = firstText(answer.video_url, answer.url, answer.data?.video_url, answer.data?.url);
    return url ? { done: true, url } : { done: true, error: NO_VIDEO_LINK };
  }
  if (FAILED.includes(status)) {
    return { done: true, error: firstText(answer.error?.message, answer.error?.code, answer.message) || CLIP_NOT_MADE };
  }
  return { done: false, progress: answer?.progress };
}

// How long to wait before sending a failed submission again, and what to say meanwhile; null
// when sending it again would not help.
export function submitRetry(failure) {
  if (failure?.status === 429) return RATE_LIMITED;
  if (AGNES_QUEUE_CODES.includes(failure?.code) || failure?.status === 502 || failure?.status === 503) return QUEUE_BUSY;
  return null;
}

export function isKeyFailure(failure) {
  return failure?.status === 401 || failure?.status === 403;
}
