// One AI picture through the page's chain of picture services in Chromium: Agnes behind the real
// shell's relay, Gemini and the free service answered by request routing, every wait in virtual
// time. Each path through the chain is one row: the exact log lines, the result or the failure
// with its detail, and the shared picture state afterwards.
import assert from 'node:assert/strict';
import { before, test } from 'node:test';
import { KEY_MARK } from '../../page/ai/mask-keys.js';
import { ALL_BUSY } from '../../page/pictures/chain-failure.js';
import { geminiParts, makePictures } from './support/ai-world.js';
import {
  WAITS_FOR_PAGE, agnesPicture, aiState, failure, freePicture, geminiPicture, paintInPage, pictureSuite,
} from './support/picture-world.js';

const AGNES_KEY = 'sk-agnes-test-4711';
const GEMINI_KEY = 'AIza-gemini-test-0815';
const AGNES = 'Agnes AI pictures';
const GEMINI = 'Gemini AI pictures';
const FLUX = 'Free service (Flux)';
const TURBO = 'Free service (Turbo)';
const PROMPT = 'a lighthouse at dawn, cinematic dark moody';
const HARSH = 'a soldier with a gun at the border';
const SOFTENED = 'a soldier with a at the border, tasteful, safe for work, non-violent';
const REST_BUSY = 180_000;
const REST_KEY = 600_000;

const world = pictureSuite();
let pictures;
before(async () => { pictures = await makePictures(); });

const bytes = (n) => Buffer.alloc(n, 0x61);
const busy = { status: 429, type: 'text/plain', body: 'Too Many Requests' };
const webPage = { type: 'text/html', body: `<!doctype html><title>Sign in</title>${'<p>Please sign in.</p>'.repeat(300)}` };
const jsonMessage = { json: { error: 'not an image', padding: 'x'.repeat(4000) } };
const textOf = (result) => result.lines.map(({ line }) => line);
const clean = { par: 4, coolFor: 0, geminiImg: null, fails: 0, made: 1, resting: {} };

// The services resting now, each for more than `least` and at most `most` milliseconds.
function assertResting(resting, expected) {
  assert.deepEqual(Object.keys(resting).sort(), expected.map(([id]) => id).sort());
  for (const [id, most, least = 0] of expected) assert.ok(resting[id] <= most && resting[id] > least, `${id} rests ${resting[id]} ms`);
}

const problems = (page) => page.evaluate(async () => (await import('/core/problems.js')).PROBLEMS.map(({ kind, title, detail }) => ({ kind, title, detail })));

test('the first service that paints gives the picture; only Agnes\'s own request carries its key', async (t) => {
  await world.open(t, async (page, { services, log }) => {
    services.queue('agnes', agnesPicture(pictures.photo));
    const result = await paintInPage(page, PROMPT, { size: '640x640' });
    assert.deepEqual(textOf(result), [`${AGNES}: OK`]);
    assert.deepEqual(result.value, { route: AGNES, prompt: PROMPT, size: pictures.photo.length, type: 'image/png' });
    assert.deepEqual(services.asked.map(({ service, prompt, body, headers }) => [service, prompt, body.size, headers.authorization]), [
      ['agnes', PROMPT, '640x640', `Bearer ${AGNES_KEY}`],
    ]);
    assert.deepEqual(await aiState(page), clean);
    assert.ok(log.requests.every((address) => !address.includes(AGNES_KEY)), 'a key in an address');
  }, { keys: { agnesKey: AGNES_KEY } });
});

test('a keyed service\'s picture under 2000 bytes is empty; one of 2000 bytes is taken after a short wait', async (t) => {
  await world.open(t, async (page, { services, time }) => {
    services.queue('agnes', agnesPicture(bytes(1999)), agnesPicture(bytes(2000)));
    const result = await paintInPage(page, PROMPT);
    assert.deepEqual(textOf(result), [`${AGNES}: failed (empty picture)`, `${AGNES}: OK`]);
    assert.equal(result.value.size, 2000);
    assert.equal(time.waits.length, 1);
    assert.ok(time.waits[0] >= 1500 && time.waits[0] <= 2700, `waited ${time.waits[0]} ms`);
    assert.deepEqual(await aiState(page), clean);
  }, { keys: { agnesKey: AGNES_KEY } });
});

test('a free answer under 3000 bytes is empty on either route; one of 3000 bytes is taken', async (t) => {
  await world.open(t, async (page, { services }) => {
    services.queue('free', freePicture(bytes(2999)), freePicture(bytes(2999)), freePicture(bytes(3000)));
    const result = await paintInPage(page, PROMPT, { seed: 4242 });
    assert.deepEqual(textOf(result), [`${FLUX}: failed (empty answer)`, `${FLUX}: OK`]);
    assert.deepEqual(result.value, { route: FLUX, prompt: PROMPT, size: 3000, type: 'image/jpeg' });
    assert.deepEqual(services.asked.map(({ route, prompt, model }) => [route, prompt, model]), [
      ['direct', PROMPT, 'flux'], ['clip', PROMPT, 'flux'], ['direct', PROMPT, 'flux'],
    ]);
    const query = new URL(services.asked[0].url).searchParams;
    assert.deepEqual(Object.fromEntries(query), { width: '1344', height: '768', seed: '4242', nologo: 'true', model: 'flux' });
  });
});

test('a web page or a JSON message is no picture, from Agnes or the free service', async (t) => {
  await world.open(t, async (page, { services }) => {
    services.queue('agnes', webPage, webPage);
    services.queue('free', webPage, jsonMessage, jsonMessage, webPage, webPage, webPage, freePicture(pictures.photo, 'image/png'));
    const result = await paintInPage(page, PROMPT);
    assert.deepEqual(textOf(result), [
      `${AGNES}: failed (Agnes returned no picture)`,
      `${AGNES}: failed (Agnes returned no picture)`,
      `${FLUX}: failed (got a message instead of a picture)`,
      `${FLUX}: failed (got a message instead of a picture)`,
      `${FLUX}: failed (got a message instead of a picture)`,
      `${TURBO}: OK`,
    ]);
    assert.equal(result.value.route, TURBO);
    assert.deepEqual(services.of('free').map(({ route, model }) => `${route} ${model}`), [
      'direct flux', 'clip flux', 'direct flux', 'clip flux', 'direct flux', 'clip flux', 'direct turbo',
    ]);
  }, { keys: { agnesKey: AGNES_KEY } });
});

test('a refused prompt is tried once gentler; the next service gets the prompt as it was', async (t) => {
  await world.open(t, async (page, { services, time }) => {
    const refusal = failure(400, 'The prompt violates our content policy');
    services.queue('agnes', refusal, refusal);
    services.queue('gemini', geminiPicture(pictures.photo));
    const result = await paintInPage(page, HARSH);
    const refused = `${AGNES}: failed (Agnes answered 400: The prompt violates our content policy)`;
    assert.deepEqual(textOf(result), [refused, refused, `${GEMINI}: OK`]);
    assert.deepEqual(result.value, { route: GEMINI, prompt: HARSH, size: pictures.photo.length, type: 'image/png' });
    assert.deepEqual(services.asked.map(({ service, prompt }) => [service, prompt]), [
      ['agnes', HARSH], ['agnes', SOFTENED], ['gemini', `Create one picture. ${HARSH}`],
    ]);
    assert.deepEqual(time.waits, [], 'a refusal is tried again at once');
  }, { keys: { agnesKey: AGNES_KEY, geminiKey: GEMINI_KEY } });
});

test('a picture painted from the gentler prompt answers with that prompt', async (t) => {
  await world.open(t, async (page, { services }) => {
    services.queue('gemini', geminiParts([], { finishReason: 'IMAGE_SAFETY' }), geminiPicture(pictures.photo));
    const result = await paintInPage(page, HARSH);
    assert.deepEqual(textOf(result), [`${GEMINI}: failed (Gemini refused the picture (IMAGE_SAFETY))`, `${GEMINI}: OK`]);
    assert.equal(result.value.prompt, SOFTENED);
  }, { keys: { geminiKey: GEMINI_KEY } });
});

test('a rejected key is reported, with the key hidden, and the service rests for the next pictures', async (t) => {
  await world.open(t, async (page, { services }) => {
    services.queue('agnes', failure(402, `insufficient balance for key ${AGNES_KEY}`));
    services.queue('free', freePicture(pictures.photo), freePicture(pictures.photo));
    const message = `Agnes answered 402: insufficient balance for key ${KEY_MARK}`;
    const first = await paintInPage(page, PROMPT);
    assert.deepEqual(textOf(first), [`${AGNES}: failed (${message})`, `${FLUX}: OK`]);
    assert.deepEqual(await problems(page), [{ kind: 'ai-key', title: `${AGNES} does not accept the key`, detail: message }]);
    assertResting((await aiState(page)).resting, [['agnes', REST_KEY, REST_BUSY]]);
    const second = await paintInPage(page, PROMPT);
    assert.deepEqual(textOf(second), [`${FLUX}: OK`]);
    assert.equal(services.of('agnes').length, 1);
  }, { keys: { agnesKey: AGNES_KEY } });
});

test('Gemini without any picture model is left out from then on', async (t) => {
  await world.open(t, async (page, { services }) => {
    const missing = failure(404, 'models/x is not found');
    services.queue('gemini', missing, missing, missing);
    services.queue('free', freePicture(pictures.photo), freePicture(pictures.photo));
    const first = await paintInPage(page, PROMPT);
    assert.deepEqual(textOf(first), [`${GEMINI}: failed (model gemini-2.0-flash-preview-image-generation not available)`, `${FLUX}: OK`]);
    assert.equal((await aiState(page)).geminiImg, false);
    assert.deepEqual(textOf(await paintInPage(page, PROMPT)), [`${FLUX}: OK`]);
    assert.equal(services.of('gemini').length, 3, 'one request per picture model, none for the second picture');
  }, { keys: { geminiKey: GEMINI_KEY } });
});

test('a busy free service is not asked through the relay; every request waits out the pause', async (t) => {
  await world.open(t, async (page, { services }) => {
    services.queue('free', busy, freePicture(pictures.photo));
    const result = await paintInPage(page, PROMPT);
    assert.deepEqual(textOf(result), [`${FLUX}: failed (the free picture service is busy (429))`, `${FLUX}: OK`]);
    assert.deepEqual(services.asked.map(({ route }) => route), ['direct', 'direct']);
    const [failed, made] = result.lines.map(({ at }) => at);
    assert.ok(made - failed >= 6000, `the second attempt came ${made - failed} ms after the busy answer`);
    const state = await aiState(page);
    assert.deepEqual([state.par, state.made, state.fails], [3, 1, 0]);
    assertResting(state.resting, [['poll-flux', REST_BUSY]]);
  });
});

test('a service that never answers is given up after its time limit', WAITS_FOR_PAGE, async (t) => {
  await world.open(t, async (page, { services }) => {
    services.queue('agnes', { hang: true }, { hang: true });
    services.queue('free', freePicture(pictures.photo));
    const painting = paintInPage(page, PROMPT);
    for (const hung of [1, 2]) {
      await services.until(() => services.hanging === hung);
      await page.clock.fastForward(150_000);
    }
    const result = await painting;
    const timedOut = `${AGNES}: failed (Could not reach Agnes (timed out).)`;
    assert.deepEqual(textOf(result), [timedOut, timedOut, `${FLUX}: OK`]);
  }, { keys: { agnesKey: AGNES_KEY } });
});

test('when every service is busy the picture fails as busy, with every attempt in the detail', async (t) => {
  await world.open(t, async (page, { services }) => {
    services.queue('agnes', failure(429, 'slow down'), failure(429, 'slow down'));
    services.queue('free', ...Array(6).fill(busy));
    const result = await paintInPage(page, PROMPT);
    const agnesBusy = `${AGNES}: Agnes says too many requests — it will retry in a minute.`;
    const fluxBusy = `${FLUX}: the free picture service is busy (429)`;
    const turboBusy = `${TURBO}: the free picture service is busy (429)`;
    const attempts = [agnesBusy, agnesBusy, fluxBusy, fluxBusy, fluxBusy, turboBusy, turboBusy, turboBusy];
    assert.deepEqual(textOf(result), attempts.map((attempt) => attempt.replace(': ', ': failed (') + ')'));
    assert.deepEqual(result.error, { message: ALL_BUSY, detail: attempts.join(' | ') });
    const state = await aiState(page);
    assert.deepEqual([state.par, state.made, state.fails], [1, 0, 1]);
    assert.ok(state.coolFor > 0 && state.coolFor <= 18_000, `pause left ${state.coolFor} ms`);
    assertResting(state.resting, [['agnes', REST_BUSY], ['poll-flux', REST_BUSY], ['poll-turbo', REST_BUSY]]);
    assert.ok(services.asked.every(({ route }) => route === 'direct'));
  }, { keys: { agnesKey: AGNES_KEY } });
});

test('a busy answer to one picture makes a picture painted beside it wait too', WAITS_FOR_PAGE, async (t) => {
  await world.open(t, async (page, { services, time }) => {
    // The first request is told to slow down. The second is answered with a plain failure only
    // once the first picture waits out its pause, and the waits are held until both wait.
    let firstWaits;
    const waited = new Promise((resolve) => { firstWaits = resolve; });
    const answers = {
      first: [failure(429, 'slow down'), agnesPicture(pictures.photo)],
      second: [waited.then(() => failure(500, 'hiccup')), agnesPicture(pictures.photo)],
    };
    services.script = (request) => answers[request.prompt].shift();
    time.hold();
    const painting = page.evaluate(async () => {
      const { aiPictureBlob } = await import('/pictures/ai-picture.js');
      const start = Date.now();
      const paint = async (name) => {
        const lines = [];
        await aiPictureBlob(name, 1, (line) => lines.push([Date.now() - start, line]));
        return lines;
      };
      return Promise.all([paint('first'), paint('second')]);
    });
    await time.until(() => time.sleeping === 1);
    firstWaits();
    await time.until(() => time.sleeping === 2);
    time.release();
    const [first, second] = await painting;
    assert.deepEqual(first.map(([, line]) => line), [`${AGNES}: failed (Agnes says too many requests — it will retry in a minute.)`, `${AGNES}: OK`]);
    assert.deepEqual(second.map(([, line]) => line), [`${AGNES}: failed (Agnes answered 500: hiccup)`, `${AGNES}: OK`]);
    const busyAt = first[0][0];
    for (const [at] of [first[1], second[1]]) assert.ok(at - busyAt >= 12_000, `a picture went on ${at - busyAt} ms after the busy answer`);
  }, { keys: { agnesKey: AGNES_KEY } });
});
