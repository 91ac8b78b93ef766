// The AI picture run and the repair passes, with a fake painter, planner, wait and clock, and a page
// of just the controls and status lines they use.
import assert from 'node:assert/strict';
import { beforeEach, test } from 'node:test';

function statusLine() {
  const kinds = new Set();
  const line = {
    shown: [],
    classList: { add: (...k) => k.forEach((x) => kinds.add(x)), remove: (...k) => k.forEach((x) => kinds.delete(x)) },
    get kind() {
      return [...kinds].join(' ');
    },
    get textContent() {
      return line.shown.at(-1) ?? '';
    },
    set textContent(text) {
      line.shown.push(text);
    },
  };
  return line;
}

let page;
function freshPage(controls) {
  page = {
    aiStatus: statusLine(),
    poolStatus: statusLine(),
    poolWarn: statusLine(),
    agnesStatus: statusLine(),
    aiCap: { value: '300' },
    uniqueClips: { checked: true },
    ...controls,
  };
}
// Modules that read the page while loading find nothing there yet.
globalThis.document = { getElementById: (id) => page?.[id] ?? null };

const { S } = await import('../core/state.js');
const { AI } = await import('./ai-state.js');
const { fetchAI } = await import('./ai-pictures-run.js');
const { fetchFootage, fillMissing, makeAllFootage } = await import('./footage-step.js');
const { PROBLEMS } = await import('../core/problems.js');

const scenes = (n) => Array.from({ length: n }, (_, i) => ({ i, term: `term ${i}`, text: '', itemId: null, locked: false, visual: null }));

function aiItem(term) {
  const item = { id: S.nextId, source: 'ai', kind: 'image', route: 'Fake', term };
  S.nextId += 1;
  S.pool.push(item);
  return item;
}

// A painter that answers from `outcomes` (true: a picture, false: a failure) in call order and
// records the scenes asked for and the most pictures in progress at once.
function fakePainter(outcomes = () => true, { holdMs = 0 } = {}) {
  const painter = { asked: [], inProgress: 0, most: 0 };
  painter.paint = async (term) => {
    const call = painter.asked.push(term) - 1;
    painter.inProgress += 1;
    painter.most = Math.max(painter.most, painter.inProgress);
    await new Promise((done) => setTimeout(done, holdMs));
    painter.inProgress -= 1;
    if (!outcomes(call)) throw Object.assign(new Error('HTTP 500'), { detail: `attempt ${call}` });
    return aiItem(term);
  };
  return painter;
}

// A planner that hands every scene on as it is.
const handOn = async (all, stageCb, ready) => ready(all);
// A wait that only lets the event loop turn, so the painters' polling costs no time.
const noWait = () => new Promise((done) => setImmediate(done));
// A clock that moves 10 s forward every time it is read.
function steppingClock() {
  let t = 0;
  return () => (t += 10_000) - 10_000;
}

beforeEach(() => {
  freshPage();
  Object.assign(S, { pool: [], scenes: [], nextId: 1 });
  Object.assign(AI, { par: 4, fails: 0 });
  PROBLEMS.length = 0;
});

test('every scene gets its own picture, at most AI.par at a time', async () => {
  AI.par = 2;
  const list = scenes(5);
  const painter = fakePainter(() => true, { holdMs: 5 });
  const stages = [];
  const counts = await fetchAI((s) => stages.push(s), list, { plan: handOn, paint: painter.paint, wait: noWait });
  assert.deepEqual(counts, { ok: 5, failed: 0, lastErr: '' });
  assert.equal(painter.most, 2);
  assert.deepEqual(list.map((s) => [s.locked, S.pool.find((item) => item.id === s.itemId)?.sceneI]), list.map((s) => [true, s.i]));
  assert.deepEqual(stages.slice(0, 2), ['AI pictures 0/5', 'AI pictures 0/5']);
  assert.match(page.aiStatus.textContent, /^5 AI pictures made, each one for its own scene, in \d+:\d\d\.$/);
  assert.equal(page.aiStatus.kind, 'ok');
});

test('the painting line tells the time left once a picture is done', async () => {
  AI.par = 1;
  const list = scenes(3);
  list[1].visual = 'a lighthouse in a storm, seen from the sea at dusk with waves breaking over the rocks';
  await fetchAI(null, list, { plan: handOn, paint: fakePainter().paint, wait: noWait, now: steppingClock() });
  assert.deepEqual(page.aiStatus.shown, [
    'Painting AI pictures — 0 of 3 done (1 at a time). Now: scene 1 “term 0”…',
    'Painting AI pictures — 1 of 3 done, about 0:40 left (1 at a time). Now: scene 2 “a lighthouse in a storm, seen from the sea at dusk with wave”…',
    'Painting AI pictures — 2 of 3 done, about 0:15 left (1 at a time). Now: scene 3 “term 2”…',
    '3 AI pictures made, each one for its own scene, in 0:40.',
  ]);
});

test('the allowance paints only the first scenes and says which setting to raise', async () => {
  const cases = [
    ['room for two', '3', 1, 4, 2, 'Only 2 more AI pictures are allowed. Raise “Most AI pictures to make” in step 5 so every scene gets its own.'],
    ['no room', '1', 1, 3, 0, 'Only 0 more AI pictures are allowed. Raise “Most AI pictures to make” in step 5 so every scene gets its own.'],
    ['a cap below 1 counts as 1', '0', 0, 2, 1, 'Only 1 more AI pictures are allowed. Raise “Most AI pictures to make” in step 5 so every scene gets its own.'],
  ];
  for (const [name, cap, already, n, painted, last] of cases) {
    freshPage({ aiCap: { value: cap } });
    S.pool = [];
    for (let k = 0; k < already; k++) aiItem('before');
    const painter = fakePainter();
    await fetchAI(null, scenes(n), { plan: handOn, paint: painter.paint, wait: noWait });
    assert.deepEqual(painter.asked, scenes(n).slice(0, painted).map((s) => s.term), name);
    assert.equal(page.aiStatus.textContent, last, name);
    assert.equal(page.aiStatus.kind, 'warn', name);
    assert.equal(page.aiStatus.shown.some((text) => text.includes('made, each one')), painted > 0, name);
  }
});

test('six failures in a row before any success stop the painting', async () => {
  AI.par = 1;
  const painter = fakePainter(() => false);
  const counts = await fetchAI(null, scenes(10), { plan: handOn, paint: painter.paint, wait: noWait, now: () => 0 });
  assert.equal(painter.asked.length, 6);
  const reason = 'the AI picture services did not answer 6 times in a row (HTTP 500)';
  assert.deepEqual(counts, { ok: 0, failed: 6, lastErr: reason });
  assert.equal(page.aiStatus.textContent, `0 AI pictures made, each one for its own scene, in 0:00. 6 failed — ${reason}. They will be tried again.`);
  assert.equal(page.aiStatus.kind, 'bad');
  assert.deepEqual(PROBLEMS.filter((p) => p.kind === 'ai-pictures').map((p) => [p.title, p.detail]), [['6 of 10 AI pictures failed', 'attempt 5']]);
});

test('after one success, failures in a row do not stop the run', async () => {
  AI.par = 1;
  const painter = fakePainter((call) => call === 0);
  const counts = await fetchAI(null, scenes(8), { plan: handOn, paint: painter.paint, wait: noWait });
  assert.equal(painter.asked.length, 8);
  assert.deepEqual([counts.ok, counts.failed], [1, 7]);
  assert.equal(page.aiStatus.kind, 'warn');
});

test('a planner that fails after handing some scenes on paints every scene once', async () => {
  AI.par = 1;
  const list = scenes(4);
  const painter = fakePainter((call) => call !== 1);
  const plan = async (all, stageCb, ready) => {
    ready([all[0], all[1]]);
    // Fails only once the scenes it handed on are painted, one of them without success.
    while (painter.asked.length < 2 || painter.inProgress) await noWait();
    throw new Error('planner down');
  };
  const counts = await fetchAI(null, list, { paint: painter.paint, plan, wait: noWait });
  assert.deepEqual(painter.asked, ['term 0', 'term 1', 'term 2', 'term 3']);
  assert.deepEqual([counts.ok, counts.failed], [3, 1]);
  assert.match(page.aiStatus.textContent, /^3 AI pictures made, .* 1 failed — HTTP 500\. They will be tried again\.$/);
});

test('repair passes: their lines, and their waits only after every service failed', async () => {
  const cases = [
    ['services answering: no wait', 0, []],
    ['every service failed last time: 6 s, then 20 s', 1, [6000, 20000]],
  ];
  for (const [name, fails, expectedWaits] of cases) {
    freshPage();
    S.pool = [];
    const only = aiItem('only');
    S.scenes = scenes(3);
    Object.assign(S.scenes[0], { itemId: only.id, locked: true });
    AI.fails = fails;
    const waits = [];
    const wait = (ms) => {
      if (ms !== 200) waits.push(ms);
      return noWait();
    };
    const painter = fakePainter(() => false);
    await fillMissing(null, { plan: handOn, paint: painter.paint, wait });
    assert.deepEqual(waits, expectedWaits, name);
    assert.deepEqual(painter.asked, ['term 1', 'term 2', 'term 1', 'term 2'], name);
    assert.deepEqual(page.poolStatus.shown.filter((t) => t.includes('still need')), [
      '2 scenes still need their own AI picture — trying again in a few seconds…',
      '2 scenes still need their own AI picture — trying again…',
    ], name);
  }
});

test('repair passes stop at once when every scene has an item and reuse is allowed', async () => {
  freshPage({ uniqueClips: { checked: false } });
  aiItem('one');
  aiItem('two');
  S.scenes = scenes(4);
  const painter = fakePainter();
  await fillMissing(null, { plan: handOn, paint: painter.paint, wait: noWait });
  assert.deepEqual(painter.asked, []);
  assert.ok(S.scenes.every((s) => s.itemId), 'every scene shows an item');
});

test('a repaired scene gets its own picture and the passes end', async () => {
  aiItem('one');
  S.scenes = scenes(2);
  Object.assign(S.scenes[0], { itemId: 1, locked: true });
  const painter = fakePainter();
  await fillMissing(null, { plan: handOn, paint: painter.paint, wait: noWait });
  assert.deepEqual(painter.asked, ['term 1']);
  assert.deepEqual(S.scenes.map((s) => [s.itemId, s.locked]), [[1, true], [2, true]]);
  assert.equal(page.poolStatus.textContent, '2 clips ready (2 via Fake). Every scene has its own clip — nothing repeats.');
});

test('footage for uncovered scenes: skipped and locked scenes are left alone; nothing made fails with the reason', async () => {
  const kept = aiItem('kept');
  S.scenes = scenes(4);
  Object.assign(S.scenes[0], { itemId: kept.id, locked: true });
  const painter = fakePainter();
  await fetchFootage(null, [S.scenes[2]], { plan: handOn, paint: painter.paint, wait: noWait });
  assert.deepEqual(painter.asked, ['term 1', 'term 3']);

  S.pool = [];
  S.scenes = scenes(2);
  await assert.rejects(fetchFootage(null, [], { plan: handOn, paint: fakePainter(() => false).paint, wait: noWait }), {
    message: 'No AI footage could be made. HTTP 500. Press “Run checks” in step 9 to see why.',
  });
  S.scenes = [];
  await assert.rejects(fetchFootage(null, []), { message: /^There are no scenes yet\./ });
});

test('without an Agnes key no scene waits for an AI video clip: every one is painted at once', async () => {
  freshPage({ agnesVideoN: { value: '8' } });
  S.scenes = scenes(5);
  const painter = fakePainter();
  await makeAllFootage(null, { plan: handOn, paint: painter.paint, wait: noWait });
  assert.deepEqual(painter.asked, ['term 0', 'term 1', 'term 2', 'term 3', 'term 4']);
  assert.deepEqual(page.agnesStatus.shown, []);
  assert.ok(S.scenes.every((s) => s.locked && s.itemId), 'every scene is locked to its picture');
});
