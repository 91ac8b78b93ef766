// AI video clips in Chromium: the page's own run against the real shell's Agnes relay and a fake
// Agnes video API, finished clips fetched through the shell's clip relay from the outside world.
// Runs go in virtual time: minutes of waiting pass at once, and the clock moves on only while
// every loop of the run is asleep, so each request has an exact time.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { AGNES_KEY_REJECTED } from '../../page/ai/ai-errors.js';
import { KEY_MARK } from '../../page/ai/mask-keys.js';
import { typeKeys } from './support/ai-world.js';
import { agnesVideoSuite } from './support/agnes-video-world.js';
import { PLAIN_LOOK, previewAt } from './support/stock-world.js';

const av = agnesVideoSuite();
const KEY = 'sk-agnes-video-test-7c41';
const START = 1_000_000;
const MOTION = 'smooth slow camera movement, subtle motion, no text, no subtitles';
const THEME = 'cinematic dark moody';
const FIVE_SCENES = [
  'The lighthouse and the harbour boats.', 'A submarine with dolphins by the coral.', 'Waterfall in a canyon of moss.',
  'Telescope on planets and stars.', 'Croissant from the bakery with flour.',
];
const visualOf = (i) => `picture ${i}: ${FIVE_SCENES[i].toLowerCase()}`;
const ORDER = '/agnes/v1/videos';
const pollUrl = (id) => `/agnes/agnesapi?video_id=${id}`;
const processing = { json: { status: 'processing', progress: 30 } };

// Types the key, sets the controls as a user does, and puts scenes of equal length into the
// page, each with its picture description already planned.
async function prepare(page, { texts = FIVE_SCENES, end = texts.length * 8, settings = {} } = {}) {
  await typeKeys(page, { agnesKey: KEY });
  return page.evaluate(({ texts, end, settings, visuals }) => {
    const { scenes, change } = window.stock;
    for (const [id, value] of Object.entries(settings)) change(id, value);
    return scenes(texts, end).map((scene, i) => {
      scene.visual = visuals[i];
      return { term: scene.term, start: scene.start, end: scene.end };
    });
  }, { texts, end, settings, visuals: texts.map((_, i) => visualOf(i)) });
}

// The prompt the page should send for scene i.
const promptFor = (stylePrompt, i) => [visualOf(i), stylePrompt, THEME, MOTION].filter(Boolean).join(', ');
const stylePromptOf = (page) => page.evaluate(() => window.video.currentImgStyle().prompt);

// Starts a run on a virtual clock; `runNow` waits for it. The outcome has the counts or the
// failure, the stage texts, and the run's length in virtual seconds.
function startRun(page, { onlyOne = false, sceneIndexes = null } = {}) {
  return page.evaluate(({ start, onlyOne, sceneIndexes }) => {
    const { video, stock } = window;
    video.clock = window.virtualClock(start);
    video.stop = new AbortController();
    video.stages = [];
    const sceneList = sceneIndexes && sceneIndexes.map((i) => stock.S.scenes[i]);
    video.running = video.runAgnesVideos((text) => video.stages.push(text), onlyOne, sceneList, { clock: video.clock, signal: video.stop.signal })
      .then((counts) => ({ counts }), (error) => ({ error: error.message }))
      .then((outcome) => ({ ...outcome, stages: video.stages, seconds: (video.clock.now() - start) / 1000, pending: video.clock.pending() }));
  }, { start: START, onlyOne, sceneIndexes });
}

const finished = (page) => page.evaluate(() => window.video.running);

async function runNow(page, options) {
  await startRun(page, options);
  return finished(page);
}

// The page's requests to the Agnes relay and the lines "agnesStatus" showed, at virtual seconds.
const records = (page) => page.evaluate((start) => {
  const at = (t) => (t - start) / 1000;
  return {
    calls: window.video.calls.map(({ t, method, url }) => [at(t), method, url]),
    lines: window.video.lines.map(({ t, text }) => [at(t), text]),
  };
}, START);

const statusOf = (page, id) => page.evaluate((id) => {
  const el = document.getElementById(id);
  return { text: el.textContent, kind: ['ok', 'warn', 'bad'].filter((k) => el.classList.contains(k)).join(' '), elements: el.children.length };
}, id);

const poolNow = (page) => page.evaluate(() => {
  const { S } = window.stock;
  return {
    items: S.pool.map(({ id, kind, source, route, label, term, dur, prompt, fileUrl, sceneI, thumb, el }) =>
      ({ id, kind, source, route, label, term, dur, prompt, fileUrl, sceneI, thumb: thumb.slice(0, 23), tag: el.tagName })),
    scenes: S.scenes.map(({ itemId, locked }) => ({ itemId, locked })),
  };
});

test('three jobs: one busy at first, one refused, one never done', async (t) => {
  await av.open(t, async (page) => {
    const clip = 'http://media.agnes-ai.com/clips/a.mp4';
    av.clip(clip, 'magenta');
    av.agnes.order(
      { status: 429, json: { error: { message: 'Too many requests' } } },
      { json: { video_id: 'vid-a' } },
      { json: { task_id: 'vid-b' } },
      { json: { data: { id: 'vid-c' } } },
    );
    av.agnes.job('vid-a', processing, processing, processing, { json: { status: 'completed', video_url: clip } });
    av.agnes.job('vid-b', { json: { status: 'failed', error: { message: `<b>Prompt</b> refused for ${KEY}` } } });
    av.agnes.job('vid-c', { json: { status: 'queued' } });
    const scenes = await prepare(page, { settings: { ...PLAIN_LOOK, agnesVideoN: 3, agnesWait: 5 } });
    const stylePrompt = await stylePromptOf(page);

    const outcome = await runNow(page);
    const { calls, lines } = await records(page);

    await t.test('the run ends at the deadline with one made, one failed, one left', () => {
      assert.deepEqual(outcome.counts, { made: 1, failed: 1, left: 1 });
      assert.equal(outcome.seconds, 300);
      assert.equal(outcome.pending, 0, 'a wait outlived the run');
    });

    await t.test('orders go one at a time, at least 62 s apart once accepted; polls every 15 s', () => {
      const polls = (id, times) => times.map((s) => [s, 'GET', pollUrl(id)]);
      const want = [
        [0, 'POST', ORDER], [65, 'POST', ORDER],
        ...polls('vid-a', [75, 90, 105, 120]),
        [127, 'POST', ORDER],
        ...polls('vid-b', [135]),
        [189, 'POST', ORDER],
        ...polls('vid-c', [195, 210, 225, 240, 255, 270, 285]),
      ];
      assert.deepEqual(calls, want);
    });

    await t.test('each order asks for its scene\'s clip, with the key only in the relay\'s bearer', () => {
      const orders = av.agnes.asked.filter((r) => r.path === '/v1/videos');
      const body = (i) => ({ model: 'agnes-video-v2.0', prompt: promptFor(stylePrompt, i), width: 1280, height: 720, num_frames: 241, frame_rate: 24 });
      assert.deepEqual(orders.map((r) => r.body), [body(0), body(0), body(2), body(4)]);
      for (const { headers, ...rest } of av.agnes.asked) {
        assert.equal(headers.authorization, `Bearer ${KEY}`);
        const { authorization, ...others } = headers;
        assert.equal(JSON.stringify({ others, rest }).includes(KEY), false, 'the key went out elsewhere');
      }
    });

    await t.test('the status line tells each change, and the stage texts are its short form', () => {
      const progress = (made, running, waiting, failed) =>
        `Agnes AI video: ${made} ready, ${running} being made, ${waiting} waiting to start${failed ? `, ${failed} failed` : ''}.`;
      const closing = `1 Agnes AI video clip added to the video. 1 failed (<b>Prompt</b> refused for ${KEY_MARK}). `
        + '1 were not ready in time — those scenes use other footage.';
      assert.deepEqual(lines, [
        [0, 'Writing prompts for 3 AI video clips…'],
        [0, 'Agnes limit reached — waiting a minute…'],
        [65, progress(0, 1, 2)],
        [120, progress(1, 0, 2)],
        [127, progress(1, 1, 1)],
        [135, progress(1, 0, 1, 1)],
        [189, progress(1, 1, 0, 1)],
        [300, closing],
      ]);
      assert.deepEqual(outcome.stages, [
        'Writing prompts for 3 AI video clips…',
        'Agnes limit reached — waiting a minute…',
        'Agnes AI video: 0 ready, 1 being made, 2…',
        'Agnes AI video: 1 ready, 0 being made, 2…',
        'Agnes AI video: 1 ready, 1 being made, 1…',
        'Agnes AI video: 1 ready, 0 being made, 1…',
        'Agnes AI video: 1 ready, 1 being made, 0…',
      ]);
    });

    await t.test('the closing line is warned, and the upstream markup shows as text', async () => {
      const status = await statusOf(page, 'agnesStatus');
      assert.deepEqual([status.text, status.kind, status.elements], [lines.at(-1)[1], 'warn', 0]);
    });

    await t.test('the finished clip is a pool item locked to its scene, fetched once through the relay', async () => {
      const { items, scenes: shown } = await poolNow(page);
      assert.equal(items.length, 1);
      const [item] = items;
      assert.deepEqual({ ...item, id: 0, dur: Math.round(item.dur) }, {
        id: 0, kind: 'video', source: 'agnes', route: 'Agnes AI video', label: 'Agnes AI video', term: scenes[0].term, dur: 2,
        prompt: promptFor(stylePrompt, 0), fileUrl: clip, sceneI: 0, thumb: 'data:image/jpeg;base64,', tag: 'VIDEO',
      });
      assert.deepEqual(shown[0], { itemId: item.id, locked: true });
      assert.deepEqual([shown[2].locked, shown[4].locked], [false, false]);
      assert.equal(await page.locator('#shotBody tr .shotRoute').first().textContent(), 'Agnes AI video');
      assert.match((await statusOf(page, 'poolStatus')).text, /^1 clip ready \(1 via Agnes AI video\)\./);
      assert.deepEqual(av.stock.world.asked.filter(({ url }) => url === clip), [{ url: clip, by: 'relay' }]);
    });

    await t.test('the preview shows the clip\'s pixels in its scene', async () => {
      await previewAt(page, (scenes[0].start + scenes[0].end) / 2, 'magenta');
    });

    await t.test('the key is written nowhere: not in the page, the problems, the pool or the shell\'s log', async () => {
      const shown = await page.evaluate(() => JSON.stringify({
        text: document.body.innerText,
        problems: window.video.PROBLEMS,
        pool: window.stock.S.pool.map(({ el, poster, ...rest }) => rest),
        lines: window.video.lines,
      }));
      assert.equal(shown.includes(KEY), false);
      const shellLog = await readFile(join(av.stock.shell.dataDir, 'sonavela.log'), 'utf8');
      assert.equal(shellLog.includes(KEY), false);
    });
  });
});

test('a key refused on a poll ends the run at once, with the key message', async (t) => {
  await av.open(t, async (page) => {
    av.agnes.order({ json: { video_id: 'vid-1' } });
    av.agnes.job('vid-1', { status: 401, json: { error: { message: 'invalid api key' } } });
    await prepare(page, { texts: FIVE_SCENES.slice(0, 2), settings: { agnesVideoN: 2 } });
    const outcome = await runNow(page);
    assert.equal(outcome.error, AGNES_KEY_REJECTED);
    // The second order, due at 62 s, is never sent: its wait ends with the refusal.
    assert.deepEqual((await records(page)).calls, [[0, 'POST', ORDER], [15, 'GET', pollUrl('vid-1')]]);
    assert.deepEqual([outcome.seconds, outcome.pending], [15, 0]);
    const status = await statusOf(page, 'agnesStatus');
    assert.deepEqual([status.text, status.kind], [AGNES_KEY_REJECTED, 'bad']);
  });
});

test('a 2.5-family model asks for seconds and a shape, and polls with its name', async (t) => {
  await av.open(t, async (page) => {
    const clip = 'http://media.agnes-ai.com/clips/flash.mp4';
    av.clip(clip, 'lime');
    av.agnes.order({ json: { video_id: 'flash-1' } });
    av.agnes.job('flash-1', { json: { status: 'SUCCESS', data: { video_url: clip } } });
    await prepare(page, { texts: FIVE_SCENES.slice(0, 1), end: 2.3, settings: { agnesVideoModel: 'agnes-video-2.5-flash', aspect: '9:16' } });
    const stylePrompt = await stylePromptOf(page);
    const outcome = await runNow(page, { sceneIndexes: [0] });
    assert.deepEqual(outcome.counts, { made: 1, failed: 0, left: 0 });
    const [order, poll] = av.agnes.asked;
    assert.deepEqual(order.body, {
      model: 'agnes-video-2.5-flash', prompt: promptFor(stylePrompt, 0), mode: 'text', seconds: '4', size: '720P', aspect_ratio: '9:16',
    });
    assert.deepEqual([poll.path, poll.query], ['/agnesapi', { video_id: 'flash-1', model_name: 'agnes-video-2.5-flash' }]);
    assert.deepEqual(await statusOf(page, 'agnesStatus'), { text: '1 Agnes AI video clip added to the video.', kind: 'ok', elements: 0 });
    assert.equal(outcome.seconds, 15, 'the run ends with its last job');
  });
});

test('a busy Agnes past the deadline leaves the jobs instead of failing them', async (t) => {
  await av.open(t, async (page) => {
    const busy = { status: 429, json: { error: { message: 'Too many requests' } } };
    av.agnes.order(busy, busy, busy);
    await prepare(page, { texts: FIVE_SCENES.slice(0, 2), settings: { agnesVideoN: 2, agnesWait: 3 } });
    const outcome = await runNow(page);
    assert.deepEqual(outcome.counts, { made: 0, failed: 0, left: 2 });
    const { calls, lines } = await records(page);
    // A third wait of 65 s from 130 s would end after the 180 s deadline: no fourth order.
    assert.deepEqual(calls, [[0, 'POST', ORDER], [65, 'POST', ORDER], [130, 'POST', ORDER]]);
    assert.deepEqual(lines.map(([, text]) => text), [
      'Writing prompts for 2 AI video clips…',
      'Agnes limit reached — waiting a minute…',
      'Agnes limit reached — waiting a minute…',
      '0 Agnes AI video clips added to the video. 2 were not ready in time — those scenes use other footage.',
    ]);
    assert.ok(outcome.seconds < 180, `the run waited on to ${outcome.seconds} s`);
    assert.equal((await statusOf(page, 'agnesStatus')).kind, 'warn');
  });
});

test('a finished clip that will not download is fetched again each round and fails at the deadline', async (t) => {
  await av.open(t, async (page) => {
    const clip = 'http://media.agnes-ai.com/clips/gone.mp4';
    av.agnes.order({ json: { video_id: 'vid-gone' } });
    av.agnes.job('vid-gone', { json: { status: 'completed', url: clip } });
    await prepare(page, { texts: FIVE_SCENES.slice(0, 1), settings: { agnesWait: 3 } });
    const outcome = await runNow(page, { sceneIndexes: [0] });
    assert.deepEqual(outcome.counts, { made: 0, failed: 1, left: 0 });
    assert.equal(outcome.seconds, 180);
    const { calls, lines } = await records(page);
    assert.deepEqual(calls, [[0, 'POST', ORDER], [15, 'GET', pollUrl('vid-gone')]], 'the finished job was polled again');
    const fetched = av.stock.world.asked.filter(({ url, by }) => url === clip && by === 'relay').length;
    assert.equal(fetched, 11, 'one download a round, from 15 s to 165 s');
    assert.deepEqual(lines.slice(-2), [
      [180, 'Agnes AI video: 0 ready, 0 being made, 0 waiting to start, 1 failed.'],
      [180, '0 Agnes AI video clips added to the video. 1 failed (could not download the finished clip).'],
    ]);
    assert.deepEqual((await poolNow(page)).items, []);
  });
});

test('a stop cuts the waiting order and the hanging poll short, and adds nothing', async (t) => {
  await av.open(t, async (page) => {
    av.agnes.order({ json: { video_id: 'vid-s' } });
    av.agnes.job('vid-s', { hold: true });
    av.clip('http://media.agnes-ai.com/clips/s.mp4', 'red');
    await prepare(page, { texts: FIVE_SCENES.slice(0, 2), settings: { agnesVideoN: 2 } });
    const held = av.agnes.nextHold();
    await startRun(page);
    await held;
    const linesBefore = (await records(page)).lines;
    await page.evaluate(() => window.video.stop.abort());
    const outcome = await finished(page);
    assert.deepEqual(outcome.counts, { made: 0, failed: 0, left: 2 });
    assert.deepEqual([outcome.seconds, outcome.pending], [15, 0]);
    const { calls, lines } = await records(page);
    assert.deepEqual(calls, [[0, 'POST', ORDER], [15, 'GET', pollUrl('vid-s')]]);
    assert.deepEqual(lines, linesBefore, 'a stopped run showed more');
    assert.deepEqual((await poolNow(page)).items, []);
  });
});

test('"Try one AI video" films the middle scene, and only when it may', async (t) => {
  await av.open(t, async (page) => {
    const button = page.locator('#agnesTest');
    assert.equal(await button.textContent(), 'Try one AI video');

    await button.click();
    assert.deepEqual(await statusOf(page, 'agnesStatus'), {
      text: 'Make the voiceover or captions first, so there is a scene to film.', kind: 'warn', elements: 0,
    });

    await prepare(page);
    const stylePrompt = await stylePromptOf(page);
    await page.evaluate(() => { window.stock.S.busy = true; });
    await button.click();
    await page.evaluate(() => { window.stock.S.busy = false; });
    assert.equal((await statusOf(page, 'agnesStatus')).text, 'Make the voiceover or captions first, so there is a scene to film.',
      'it started while another job ran');

    av.agnes.order({ hold: true });
    const held = av.agnes.nextHold();
    await button.click();
    await held;
    assert.deepEqual(await page.evaluate(() => [window.stock.S.busy, document.getElementById('agnesTest').disabled]), [true, true]);
    assert.equal(av.agnes.asked[0].body.prompt, promptFor(stylePrompt, 2));
    av.agnes.release({ status: 400, json: { error: { message: 'bad prompt' } } });
    await page.waitForFunction(() => !window.stock.S.busy && !document.getElementById('agnesTest').disabled);
    assert.deepEqual(await statusOf(page, 'agnesStatus'), {
      text: '0 Agnes AI video clips added to the video. 1 failed (Agnes answered 400: bad prompt).', kind: 'warn', elements: 0,
    });
  });
});

test('a key taken away during a run stops it before another order', async (t) => {
  await av.open(t, async (page) => {
    av.agnes.order({ json: { video_id: 'vid-k' } });
    av.agnes.job('vid-k', { hold: true }, processing);
    await prepare(page, { texts: FIVE_SCENES.slice(0, 2), settings: { agnesVideoN: 2 } });
    const held = av.agnes.nextHold();
    await startRun(page);
    await held;
    await typeKeys(page, { agnesKey: '' });
    av.agnes.release(processing);
    const outcome = await finished(page);
    assert.equal(outcome.error, (await page.evaluate(() => window.video.NO_AGNES_KEY)));
    assert.match(outcome.error, /^No Agnes key\. Open “API keys” in step 9 and paste your key from https:\/\//);
    assert.deepEqual((await records(page)).calls, [[0, 'POST', ORDER], [15, 'GET', pollUrl('vid-k')]]);
    assert.equal(outcome.seconds, 30);
  });
});
