// Problems seen while the page is open, kept in memory for the diagnostics report. Each problem
// is noted once: the same title (numbers aside) within a quiet time is a repeat, not news.
import { maskKeys } from '../ai/mask-keys.js';

const KEEP = 40;
const TITLE_MAX = 220;
const DETAIL_MAX = 1800;
const QUIET_MS = 15 * 60 * 1000;
// The guard only needs recent keys; emptying it now and then keeps it small.
const GUARD_MAX = 80;

// Browser noise, not problems of the page: cross-origin errors without text and layout loops.
const IGNORED_TITLE = /^(Script error|ResizeObserver)/;

export function problemTitle(title) {
  return String(title ?? '').replace(/\s+/g, ' ').trim().slice(0, TITLE_MAX);
}

export function isIgnoredTitle(title) {
  return !title || IGNORED_TITLE.test(title);
}

// "3 of 9 AI pictures failed" and "4 of 9 AI pictures failed" are one problem.
export function repeatKey(kind, title) {
  return `${kind}|${title.replace(/\d+/g, '#')}`;
}

// A log with its own clock and its own view of the keys to hide, so tests can drive both.
// Keys are cut out before any text is shortened, so no half key survives a cut.
export function createProblemLog({ now = Date.now, keys = () => [] } = {}) {
  const records = [];
  const lastSeen = new Map();

  function report(kind, title, detail) {
    try {
      const secrets = keys();
      const text = problemTitle(maskKeys(title, secrets));
      if (isIgnoredTitle(text)) return;
      const at = now();
      const key = repeatKey(String(kind), text);
      if (lastSeen.has(key) && at - lastSeen.get(key) < QUIET_MS) return;
      lastSeen.set(key, at);
      if (lastSeen.size > GUARD_MAX) lastSeen.clear();
      records.push({ kind: String(kind), title: text, detail: maskKeys(detail, secrets).slice(0, DETAIL_MAX), at });
      if (records.length > KEEP) records.splice(0, records.length - KEEP);
    } catch {
      // Reporting must never become a second failure.
    }
  }
  return { records, report };
}

let pageKeys = () => [];

// The page tells the log where its keys are; the log itself stays free of the DOM.
export function hideKeysInProblems(readKeys) {
  pageKeys = readKeys;
}

const pageLog = createProblemLog({ keys: () => pageKeys() });

export const PROBLEMS = pageLog.records;
export const reportProblem = pageLog.report;
