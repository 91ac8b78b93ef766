// The picture planner on the page with a fake text AI behind the app's chat path: every scene gets
// a description of its own, batch by batch, painting can start while later batches are planned,
// failures fall back to the scene's words, and without a key nothing is asked at all.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { BRIEF_SYSTEM } from '../../page/pictures/brief-text.js';
import { fallbackVisual } from '../../page/pictures/fallback-visual.js';
import { imgStyleById } from '../../page/pictures/picture-styles.js';
import { plannerText } from '../../page/pictures/planner-text.js';
import { SHOT_VARIANTS } from '../../page/pictures/shot-variants.js';
import { fakeTextAI, isBriefRequest, linesOf } from './support/fake-text-ai.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();

const NOUNS = ['lion', 'eagle', 'sailor', 'farmer', 'river', 'lantern', 'glacier', 'violin', 'harbour', 'orchard', 'comet', 'dragon'];
const PLACES = ['desert', 'mountain', 'village', 'forest', 'island'];
// Distinct for up to 60 scenes, each with telling words of its own.
const lineText = (i) => `Number ${i} brings the ${NOUNS[i % 12]} to the ${PLACES[i % 5]}.`;
const range = (from, to) => Array.from({ length: to - from }, (_, k) => from + k);
const described = (i) => `picture of ${lineText(i)}`;
const BRIEF = '```json\n{"topic":"Travellers","characters":["Ann: 30, red coat"],"era":""}\n```';
const BRIEF_LINES = 'Topic: Travellers\nRecurring people (keep their look the same): Ann: 30, red coat';

// Scenes of one caption each, the Agnes key typed into its field, and recorders for the planner's
// groups, stage lines and status lines. `texts` replaces some scenes' words.
async function setUp(page, { count, key = 'sk-agnes-test', texts = {} }) {
  const lines = range(0, count).map((i) => texts[i] ?? lineText(i));
  await page.evaluate(async ({ lines, key }) => {
    const { S } = await import('/core/state.js');
    const { detectMode } = await import('/core/detect-mode.js');
    const { renderShotList } = await import('/shots/shot-list.js');
    await detectMode();
    document.getElementById('agnesKey').value = key;
    document.getElementById('geminiKey').value = '';
    S.transcriptKey = 'voice.mp3|1000|1|base|english';
    S.duration = lines.length * 5;
    S.captions = lines.map((text, i) => ({ text, start: i * 5, end: i * 5 + 4.5, showEnd: i * 5 + 5, words: [] }));
    S.scenes = lines.map((text, i) => ({
      i, start: i * 5, end: i * 5 + 5, text, term: `term ${i}`, itemId: null, locked: false, repeat: false, visual: null, vary: 0,
    }));
    renderShotList();
    window.ready = [];
    window.stages = [];
    window.statusLines = [];
    new MutationObserver((records) => {
      for (const record of records) for (const node of record.addedNodes) window.statusLines.push(node.textContent);
    }).observe(document.getElementById('aiStatus'), { childList: true });
  }, { lines, key });
}

// Starts planning the given scenes; `finished(page)` waits for the end. Waits between attempts go
// to the test instead of the clock. The real text AI calls are counted while they run
// (`window.calls`), so the page's own concurrency is seen, whatever the network does.
async function startPlanning(page, indices) {
  await page.evaluate(async (indices) => {
    const { S } = await import('/core/state.js');
    const { sceneVisuals } = await import('/pictures/scene-visuals.js');
    const { TEXT_AI } = await import('/pictures/text-ai.js');
    window.calls ??= { now: 0, most: 0 };
    const aiText = async (...args) => {
      window.calls.now += 1;
      window.calls.most = Math.max(window.calls.most, window.calls.now);
      try {
        return await TEXT_AI.aiText(...args);
      } finally {
        window.calls.now -= 1;
      }
    };
    window.planning = sceneVisuals(
      indices.map((i) => S.scenes[i]),
      (stage) => window.stages.push(stage),
      (group) => window.ready.push(group.map((scene) => scene.i)),
      { aiText, wait: (ms) => window.planWaited(ms) },
    );
  }, indices);
}

const finished = (page) => page.evaluate(() => window.planning);

function pageResult(page) {
  return page.evaluate(async () => {
    const { S } = await import('/core/state.js');
    const status = document.getElementById('aiStatus');
    return {
      visuals: S.scenes.map((scene) => scene.visual),
      shown: [...document.querySelectorAll('.shotDesc')].map((field) => field.value),
      ready: window.ready,
      stages: window.stages,
      statusLines: window.statusLines,
      status: { text: status.textContent, kind: ['ok', 'warn', 'bad'].filter((k) => status.classList.contains(k)) },
    };
  });
}

const scene = (i, text = lineText(i)) => ({ i, text });

// One fake for the file; each test sets its answers. The wait recorder is exposed once per page.
const fake = fakeTextAI();

async function openPlanner(t, run) {
  fake.reset();
  await suite.open(t, async (page, log) => {
    const waits = [];
    await page.exposeFunction('planWaited', (ms) => {
      waits.push({ ms, afterAsks: fake.asked.length });
    });
    await fake.attach(page);
    await run(page, { waits, log });
  });
}

test('every scene gets its own description, batch by batch, and a held batch does not hold up the next', async (t) => {
  await openPlanner(t, async (page) => {
    await setUp(page, { count: 30 });
    // The second and third answers are held: the third comes back once the first batch has gone
    // to painting, the second once the third has.
    const release = {};
    const held = (name, content) => new Promise((resolve) => { release[name] = () => resolve({ content }); });
    fake.answer = (request) => {
      if (isBriefRequest(request)) return { content: BRIEF };
      const lines = linesOf(request.user);
      const first = Number(/^Number (\d+)/.exec(lines[0])[1]);
      const pictures = lines.map((line) => `picture of ${line}`);
      // Numbered entries in a plain list.
      if (first === 0) return { content: JSON.stringify(pictures.map((p, j) => `${j + 1}. ${p}`)) };
      // A fenced list with a stray comma.
      if (first === 12) return held('second', `Here you go:\n\`\`\`json\n[${pictures.map((p) => JSON.stringify(p)).join(',\n')},\n]\n\`\`\``);
      // Prose around the list; one entry repeats the first batch's, one is not text at all.
      return held('third', `Sure! ${JSON.stringify([described(0), null, ...pictures.slice(2)])} Enjoy.`);
    };
    const readyHas = (i) => page.waitForFunction((i) => window.ready.some((group) => group.includes(i)), i);
    await startPlanning(page, range(0, 30));
    await readyHas(0);
    await fake.until(() => Boolean(release.third));
    release.third();
    await readyHas(24);
    assert.deepEqual((await pageResult(page)).ready, [range(0, 12), range(24, 30)], 'the third batch is painted before the second');
    release.second();
    await finished(page);

    const result = await pageResult(page);
    assert.deepEqual(result.ready, [range(0, 12), range(24, 30), range(12, 24)]);
    const expected = range(0, 30).map(described);
    // Scene 24's answer repeats scene 0's: it gets the variant (24 × 7 + 1) mod 20.
    expected[24] = `${described(0)}, ${SHOT_VARIANTS[9]}`;
    expected[25] = fallbackVisual(scene(25), 0);
    assert.deepEqual(result.visuals, expected);
    assert.equal(new Set(result.visuals.map((v) => v.toLowerCase())).size, 30, 'no two descriptions are equal');
    assert.deepEqual(result.shown, expected, 'the shot list shows them');

    const [brief, ...batches] = fake.asked;
    assert.equal(brief.system, BRIEF_SYSTEM);
    assert.equal(brief.user, range(0, 30).map(lineText).join(' '));
    assert.equal(brief.maxTokens, 900);
    assert.equal(batches.length, 3);
    for (const request of batches) {
      assert.equal(request.system, plannerText(imgStyleById('jung'), null));
      assert.equal(request.maxTokens, 4000);
      assert.ok(request.user.startsWith(`STORY BRIEF\n${BRIEF_LINES}\n\nVisual style for the whole film: cinematic dark moody.`), request.user);
    }
    assert.deepEqual(batches.map((request) => linesOf(request.user).length), [12, 12, 6]);
    assert.deepEqual(result.stages, ['Reading the story…', 'Planning 0/30', 'Planning 12/30', 'Planning 18/30', 'Planning 30/30']);
    assert.deepEqual(result.statusLines, [
      'Reading the whole voiceover first, so every picture fits the story…',
      ...[0, 12, 18, 30].map((n) => `Planning a picture for every scene… (${n} of 30)`),
    ]);
  });
});

test('at most three batches are asked at once, and one brief serves every run of the same voiceover', async (t) => {
  await openPlanner(t, async (page) => {
    await setUp(page, { count: 60 });
    const held = [];
    fake.answer = (request) => {
      if (isBriefRequest(request)) return { content: BRIEF };
      const content = JSON.stringify(linesOf(request.user).map((line) => `picture of ${line}`));
      return new Promise((resolve) => held.push(() => resolve({ content })));
    };
    await startPlanning(page, range(0, 60));
    // Five batches: as each answer comes back, the next batch is asked, never more than three.
    for (let answered = 0; answered < 5; answered += 1) {
      await fake.until(() => held.length > 0 && fake.inFlight >= Math.min(3, 5 - answered));
      held.shift()();
    }
    await finished(page);
    assert.equal(await page.evaluate(() => window.calls.most), 3);
    assert.deepEqual(fake.asked.filter((r) => !isBriefRequest(r)).map((r) => linesOf(r.user).length), [12, 12, 12, 12, 12]);

    // A second run for the same voiceover asks no brief again.
    fake.answer = (request) => ({ content: JSON.stringify(linesOf(request.user).map((line) => `again ${line}`)) });
    await page.evaluate(async () => {
      const { S } = await import('/core/state.js');
      for (const sc of S.scenes.slice(0, 5)) sc.visual = null;
    });
    await startPlanning(page, range(0, 5));
    await finished(page);
    assert.equal(fake.asked.filter(isBriefRequest).length, 1);
    assert.match(fake.asked.at(-1).user, /^STORY BRIEF\n/);
  });
});

test('a brief that came back empty is asked for again by the next run', async (t) => {
  await openPlanner(t, async (page) => {
    await setUp(page, { count: 3 });
    const briefAnswers = [{ content: 'I cannot help with that.' }, { content: BRIEF }];
    fake.answer = (request) => (isBriefRequest(request)
      ? briefAnswers.shift()
      : { content: JSON.stringify(linesOf(request.user).map((line) => `picture of ${line}`)) });
    const run = async () => {
      await page.evaluate(async () => {
        const { S } = await import('/core/state.js');
        for (const sc of S.scenes) sc.visual = null;
      });
      await startPlanning(page, [0, 1, 2]);
      await finished(page);
      return fake.asked.at(-1).user;
    };
    assert.match(await run(), /^Visual style for the whole film/, 'no brief to send');
    assert.match(await run(), /^STORY BRIEF\nTopic: Travellers/);
    assert.match(await run(), /^STORY BRIEF\nTopic: Travellers/);
    assert.equal(fake.asked.filter(isBriefRequest).length, 2);
  });
});

test('a batch that fails twice keeps its scenes\' own words and warns; the other batches are planned', async (t) => {
  await openPlanner(t, async (page, { waits }) => {
    await setUp(page, { count: 30 });
    let secondTries = 0;
    fake.answer = (request) => {
      if (isBriefRequest(request)) return { content: BRIEF };
      const lines = linesOf(request.user);
      if (lines[0] !== lineText(12)) return { content: JSON.stringify(lines.map((line) => `picture of ${line}`)) };
      secondTries += 1;
      // First an error status, then an answer that is not a list.
      return waits.length ? { content: '{"scenes": []}' } : { status: 500, error: 'upstream broke' };
    };
    await startPlanning(page, range(0, 30));
    await finished(page);

    const result = await pageResult(page);
    const expected = range(0, 30).map((i) => (i >= 12 && i < 24 ? fallbackVisual(scene(i), 0) : described(i)));
    assert.deepEqual(result.visuals, expected);
    assert.deepEqual(result.status, {
      text: 'Planning some pictures by AI failed (the AI answer was not a list) — using the scene words for those.',
      kind: ['warn'],
    });
    // One pause of 2 s, between the failed first attempt and the second.
    assert.deepEqual(waits.map((w) => w.ms), [2000]);
    const secondAsks = fake.asked.map((r, n) => (linesOf(r.user)[0] === lineText(12) ? n : -1)).filter((n) => n >= 0);
    assert.equal(secondAsks.length, secondTries);
    assert.ok(secondAsks[0] < waits[0].afterAsks && secondAsks.at(-1) >= waits[0].afterAsks, 'asked again only after the pause');
    assert.deepEqual(result.ready.flat().sort((a, b) => a - b), range(0, 30), 'every scene goes to painting');
  });
});

test('without a key nothing is asked: every scene is described from its words, two equal ones set apart', async (t) => {
  await openPlanner(t, async (page, { log }) => {
    // Scenes 3 and 23 say the same, and (i × 7) mod 20 gives them the same camera variant too.
    await setUp(page, { count: 30, key: '', texts: { 23: lineText(3) } });
    await startPlanning(page, range(0, 30));
    await finished(page);
    const result = await pageResult(page);
    const expected = range(0, 30).map((i) => fallbackVisual(scene(i, i === 23 ? lineText(3) : lineText(i)), 0));
    assert.equal(expected[23], expected[3]);
    expected[23] = expected[23].replace(SHOT_VARIANTS[1], SHOT_VARIANTS[2]);
    assert.deepEqual(result.visuals, expected);
    assert.deepEqual(result.ready, [range(0, 30)]);
    assert.deepEqual(result.statusLines, []);
    assert.deepEqual(fake.asked, []);
    assert.deepEqual(log.requests.filter((url) => url.includes('/agnes/')), []);
  });
});

test('one scene is planned with its neighbours as context, and an answer with markup stays text', async (t) => {
  await openPlanner(t, async (page) => {
    const dialogs = [];
    page.on('dialog', (dialog) => {
      dialogs.push(dialog.message());
      dialog.dismiss();
    });
    const markup = '<img src=x onerror=alert(1)>';
    await setUp(page, { count: 3 });
    fake.answer = (request) => ({ content: isBriefRequest(request) ? BRIEF : JSON.stringify([markup]) });
    await startPlanning(page, [1]);
    await finished(page);
    assert.ok(fake.asked.at(-1).user.endsWith([
      `1. LINE: ${lineText(1)}`,
      `   (just before: ${lineText(0)})`,
      `   (just after: ${lineText(2)})`,
    ].join('\n')));
    const result = await pageResult(page);
    assert.deepEqual(result.visuals, [null, markup, null]);
    assert.equal(result.shown[1], markup);
    assert.equal(await page.locator('img[src="x"]').count(), 0);
    assert.deepEqual(dialogs, []);
  });
});
