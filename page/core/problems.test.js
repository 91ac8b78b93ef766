import assert from 'node:assert/strict';
import test from 'node:test';
import { KEY_MARK } from '../ai/mask-keys.js';
import { PROBLEMS, createProblemLog, reportProblem } from './problems.js';

const MINUTE = 60 * 1000;

// A log on a clock the test moves by hand.
function logAt(start = 1_000_000, keys = []) {
  const clock = { t: start };
  const log = createProblemLog({ now: () => clock.t, keys: () => keys });
  return { ...log, clock, titles: () => log.records.map((r) => r.title) };
}

// Titles that differ in letters, so the repeat guard sees each as its own problem.
const lettered = (i) => `problem ${String.fromCharCode(97 + Math.floor(i / 26), 97 + (i % 26))}`;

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

  for (let i = 0; i < 45; i++) reportProblem('page-error', lettered(i), '');
  assert.equal(PROBLEMS.length, 40);
  assert.equal(PROBLEMS[0].title, lettered(5));
  assert.equal(PROBLEMS.at(-1).title, lettered(44));
});

test('titles are tidied, and browser noise is never kept', () => {
  const cases = [
    ['  two\t\nlines  ', 'two lines'],
    ['a'.repeat(300), 'a'.repeat(220)],
    ['', null],
    [undefined, null],
    ['   \n ', null],
    ['Script error', null],
    ['Script error.', null],
    ['ResizeObserver loop completed with undelivered notifications.', null],
    ['A Script error later in the text', 'A Script error later in the text'],
  ];
  for (const [title, kept] of cases) {
    const log = logAt();
    log.report('page-error', title, '');
    assert.deepEqual(log.titles(), kept === null ? [] : [kept], String(title));
  }
});

test('a repeat within 15 minutes is noted once, numbers aside', () => {
  const cases = [
    // [reports as [minutes after start, kind, title], titles kept]
    [[[0, 'step-failed', 'Could not load'], [1, 'step-failed', 'Could not load']], ['Could not load']],
    [[[0, 'ai-pictures', '3 of 9 AI pictures failed'], [2, 'ai-pictures', '4 of 9 AI pictures failed']], ['3 of 9 AI pictures failed']],
    [[[0, 'step-failed', 'Could not load'], [14.99, 'step-failed', 'Could not load']], ['Could not load']],
    [[[0, 'step-failed', 'Could not load'], [15, 'step-failed', 'Could not load']], ['Could not load', 'Could not load']],
    // The quiet time runs from the last time the problem was recorded, not from its last repeat.
    [[[0, 'stock', 'x 1'], [10, 'stock', 'x 2'], [16, 'stock', 'x 3']], ['x 1', 'x 3']],
    // Same title from another source is another problem.
    [[[0, 'page-error', 'Boom'], [0, 'step-failed', 'Boom']], ['Boom', 'Boom']],
  ];
  for (const [reports, kept] of cases) {
    const log = logAt();
    const start = log.clock.t;
    for (const [minutes, kind, title] of reports) {
      log.clock.t = start + minutes * MINUTE;
      log.report(kind, title, '');
    }
    assert.deepEqual(log.titles(), kept, JSON.stringify(reports));
  }
});

test('the guard is emptied once it holds more than 80 problems', () => {
  const cases = [
    // [distinct problems before the repeat, whether the repeat is kept]
    [79, false],
    [80, true],
  ];
  for (const [others, repeatKept] of cases) {
    const log = logAt();
    log.report('page-error', 'first', '');
    for (let i = 0; i < others; i++) log.report('page-error', lettered(i), '');
    log.report('page-error', 'first', '');
    assert.equal(log.records.at(-1).title === 'first', repeatKept, `${others} others`);
  }
});

test('the 41st record drops the first', () => {
  const log = logAt();
  for (let i = 0; i < 41; i++) log.report('page-error', lettered(i), '');
  assert.equal(log.records.length, 40);
  assert.equal(log.records[0].title, lettered(1));
});

test('records keep the report time, the kind and a detail of at most 1800 characters', () => {
  const log = logAt(5000);
  log.report('checks', 'Run checks found 2 problems', 'd'.repeat(2000));
  log.report('stock', 'No detail', undefined);
  assert.deepEqual(log.records.map(({ kind, at, detail }) => [kind, at, detail.length]), [['checks', 5000, 1800], ['stock', 5000, 0]]);
});

test('no key the page holds is kept in a title or a detail', () => {
  const agnes = 'sk-agnes-12345';
  const gemini = 'AIza/GEM+key=9';
  const pexels = 'pexels-key-777';
  const log = logAt(0, [agnes, gemini, pexels, 'SERVER']);
  const body = JSON.stringify({ error: { message: `API key ${gemini} not valid` } });
  log.report('ai-key', `Agnes answered 401 for ${agnes}`, `GET /v1/models?key=${encodeURIComponent(gemini)} ${body}`);
  log.report('stock', `Pexels refused ${pexels} (ask the SERVER)`, '');
  // A key longer than the title's limit is hidden before the title is cut, not cut in half.
  log.report('page-error', `${'x'.repeat(215)}${agnes}`, '');
  const kept = JSON.stringify(log.records);
  for (const key of [agnes, gemini, encodeURIComponent(gemini), pexels, agnes.slice(0, 5)]) assert.ok(!kept.includes(key), key);
  assert.equal(log.records[0].title, `Agnes answered 401 for ${KEY_MARK}`);
  assert.equal(log.records[1].title, `Pexels refused ${KEY_MARK} (ask the SERVER)`);
  assert.match(log.records[0].detail, new RegExp(`key=\\${KEY_MARK}.*API key \\${KEY_MARK} not valid`));
});

test('hostile arguments never throw', () => {
  const hostile = { toString() { throw new Error('no text'); } };
  const log = createProblemLog({ keys: () => { throw new Error('no keys'); } });
  const cases = [[hostile, hostile, hostile], [Symbol('kind'), 'title', ''], ['page-error', Symbol('title'), ''], [null, null, null], []];
  for (const args of cases) {
    assert.doesNotThrow(() => reportProblem(...args));
    assert.doesNotThrow(() => log.report('page-error', 'fine', ''));
  }
});
