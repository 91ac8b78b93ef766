// The words of an AI video run: its progress after each change, the short form for a button or
// progress line, and its closing line.
import { plural } from '../core/format.js';

const STAGE_MOST = 42;
const STAGE_KEEP = 40;

// Jobs are { id, done, error }: submitted once they have an id, made once done without an error.
export function jobCounts(jobs) {
  const count = (test) => jobs.filter(test).length;
  return {
    made: count((job) => job.done && !job.error),
    failed: count((job) => job.done && job.error),
    running: count((job) => !job.done && job.id),
    waiting: count((job) => !job.done && !job.id),
  };
}

export function progressText({ made, running, waiting, failed }) {
  const failures = failed ? `, ${failed} failed` : '';
  return `Agnes AI video: ${made} ready, ${running} being made, ${waiting} waiting to start${failures}.`;
}

export function stageText(text) {
  return text.length > STAGE_MOST ? `${text.slice(0, STAGE_KEEP)}…` : text;
}

// `firstError`: the error of the first job in the list that failed.
export function closingLine({ made, failed, left, firstError }) {
  let text = `${made} Agnes AI video ${plural(made, 'clip')} added to the video.`;
  if (failed) text += ` ${failed} failed (${firstError}).`;
  if (left) text += ` ${left} were not ready in time — those scenes use other footage.`;
  return { text, kind: made && !failed && !left ? 'ok' : 'warn' };
}
