// AI pictures as pool items in Chromium: a scene's picture, the "Try one AI picture" button and
// the footage step painting every scene through the page's chain of picture services. Agnes sits
// behind the real shell's relay, Gemini and the free service are answered by request routing,
// and the waits of the chain run in virtual time.
import assert from 'node:assert/strict';
import { setTimeout as delay } from 'node:timers/promises';
import { before, test } from 'node:test';
import { pictureWords } from '../../page/pictures/prompt-parts.js';
import { imgStyleById } from '../../page/pictures/picture-styles.js';
import { softenPrompt } from '../../page/pictures/soften-prompt.js';
import { geminiParts, makePictures } from './support/ai-world.js';
import {
  WAITS_FOR_PAGE, agnesPicture, failure, freePicture, geminiPicture, pictureSuite, watchStatus,
} from './support/picture-world.js';
import { useStockPage } from './support/stock-world.js';

const AGNES_KEY = 'sk-agnes-test-4711';
const GEMINI_KEY = 'AIza-gemini-test-0815';
const THEME = 'cinematic dark moody';
// Each picture service keeps a picture this long before answering, so paintings overlap.
const HOLD_MS = 300;

const world = pictureSuite();
let pictures;
before(async () => { pictures = await makePictures(); });

const statusOf = (page, id) => page.evaluate((id) => {
  const el = document.getElementById(id);
  return { text: el.textContent, kind: ['ok', 'warn', 'bad'].filter((k) => el.classList.contains(k)).join(' '), children: el.children.length };
}, id);

// The pool as plain data and what each scene shows.
const poolNow = (page) => page.evaluate(() => {
  const { S } = window.stock;
  return {
    items: S.pool.map(({ id, kind, source, route, label, term, prompt, seed, style, thumb, sceneI, el }) =>
      ({ id, kind, source, route, label, term, prompt, seed, style, thumb, sceneI, width: el.naturalWidth })),
    scenes: S.scenes.map(({ itemId, locked }) => ({ itemId, locked })),
  };
});

// Draws each pool picture on a canvas of its own and reads it back; gives the share of pixels
// that are not blank, or the error when the canvas cannot be read.
const drawnPictures = (page) => page.evaluate(() => window.stock.S.pool.map(({ el }) => {
  const canvas = document.createElement('canvas');
  canvas.width = 16;
  canvas.height = 9;
  const ctx = canvas.getContext('2d');
  ctx.drawImage(el, 0, 0, 16, 9);
  try {
    const data = ctx.getImageData(0, 0, 16, 9).data;
    let lit = 0;
    for (let k = 0; k < data.length; k += 4) if (data[k + 3] === 255 && data[k] + data[k + 1] + data[k + 2] > 0) lit += 1;
    return lit / 144;
  } catch (error) {
    return error.message;
  }
}));

const makeScenePicture = (page, term, description) => page.evaluate(async ({ term, description }) => {
  const { makeAIImage } = await import('/pictures/make-ai-image.js');
  try {
    const { id } = await makeAIImage(term, null, description);
    return { id };
  } catch (error) {
    return { error: error.message };
  }
}, { term, description });

// Twelve scenes, each with a description of its own.
const TWELVE = Array.from({ length: 12 }, (_, i) => `Scene ${i + 1} of the harbour story.`);
const describe = (i) => `harbour view number ${i + 1}`;

async function twelveScenes(page, { refused } = {}) {
  await useStockPage(page);
  await page.evaluate(({ texts, refused }) => {
    const { scenes, change } = window.stock;
    scenes(texts, 24).forEach((scene, i) => { scene.visual = i === refused ? 'the forbidden harbour' : `harbour view number ${i + 1}`; });
    // No scene waits for an AI video clip.
    change('agnesVideoN', 0);
  }, { texts: TWELVE, refused });
}

// Presses "Make AI footage for all scenes"; `whileRunning` runs meanwhile; waits until the step ends.
async function makeFootage(page, whileRunning = async () => {}) {
  await page.click('#fetchBtn');
  await whileRunning();
  await page.waitForFunction(() => !window.stock.S.busy && !document.getElementById('fetchBtn').disabled, null, { timeout: 120_000 });
}

test('a scene\'s picture becomes a pool item; its prompt is the one that made it', async (t) => {
  await world.open(t, async (page, { services }) => {
    await useStockPage(page);
    await page.evaluate(() => window.stock.change('imgStyle', 'documentary'));
    services.queue('agnes', failure(400, 'blocked by the content filter'), agnesPicture(pictures.photo));
    const made = await makeScenePicture(page, 'harbour', 'the harbour after the bombing');
    assert.ok(made.id, made.error);
    const prompt = pictureWords('the harbour after the bombing', await page.inputValue('#theme'), imgStyleById('documentary'));
    assert.deepEqual(services.of('agnes').map((request) => request.prompt), [prompt, softenPrompt(prompt)]);
    const { items: [item] } = await poolNow(page);
    assert.ok(Number.isInteger(item.seed) && item.seed >= 0 && item.seed < 1e9, `seed ${item.seed}`);
    assert.match(item.thumb, /^blob:/);
    assert.deepEqual({ ...item, seed: 0, thumb: '' }, {
      id: made.id, kind: 'image', source: 'ai', route: 'Agnes AI pictures', label: 'AI · Documentary (realistic)', term: 'harbour',
      prompt: softenPrompt(prompt), seed: 0, style: 'documentary', thumb: '', sceneI: undefined, width: 160,
    });
    const [lit] = await drawnPictures(page);
    assert.ok(lit > 0.5, `the picture drawn ${lit}`);
  }, { keys: { agnesKey: AGNES_KEY } });
});

test('a picture the browser cannot show adds nothing to the pool', async (t) => {
  await world.open(t, async (page, { services }) => {
    await useStockPage(page);
    services.queue('free', freePicture(Buffer.alloc(5000, 0x61), 'image/png'));
    assert.deepEqual(await makeScenePicture(page, 'harbour'), { error: 'image would not load' });
    assert.deepEqual((await poolNow(page)).items, []);
    assert.deepEqual(services.asked.map(({ prompt }) => prompt), [pictureWords('harbour', THEME, imgStyleById('jung'))]);
  });
});

test('"Try one AI picture" paints the middle scene\'s subject, stays pressed meanwhile and gives the scenes footage', WAITS_FOR_PAGE, async (t) => {
  await world.open(t, async (page, { services }) => {
    await useStockPage(page);
    await page.evaluate(() => window.stock.scenes(['A quiet lighthouse.', 'Gulls over the pier.', 'Nets drying in the sun.'], 9));
    let answer;
    services.script = () => new Promise((resolve) => { answer = resolve; });
    const button = page.locator('#aiTest');
    assert.equal(await button.textContent(), 'Try one AI picture');
    await button.click();
    await services.until(() => services.asked.length === 1);
    assert.equal(services.asked[0].prompt, pictureWords('gulls over the pier.', THEME, imgStyleById('jung')));
    assert.deepEqual(await statusOf(page, 'aiStatus'), {
      text: 'Painting one test picture of “gulls over the pier.” in the “For Carl Jung” style… this can take 10–60 seconds.', kind: '', children: 0,
    });
    assert.equal(await button.isDisabled(), true);
    answer(freePicture(pictures.photo, 'image/png'));
    await page.waitForFunction(() => !document.getElementById('aiTest').disabled);
    assert.deepEqual(await statusOf(page, 'aiStatus'), {
      text: 'It worked — the test picture is in the footage pool below (Free service (Flux)).', kind: 'ok', children: 0,
    });
    const { items: [item], scenes } = await poolNow(page);
    assert.equal(item.term, 'gulls over the pier.');
    assert.deepEqual(scenes.map(({ itemId }) => itemId), [item.id, item.id, item.id]);
    assert.equal(await page.locator('#poolGrid .poolTile').count(), 1);
  });
});

test('"Try one AI picture" without scenes paints a stand-in subject; a failure shows as plain text', async (t) => {
  await world.open(t, async (page, { services }) => {
    // With both free services resting, Agnes is the whole chain and has the last word.
    await page.evaluate(async () => {
      const { AI } = await import('/footage/ai-state.js');
      for (const id of ['poll-flux', 'poll-turbo']) AI.badUntil.set(id, Date.now() + 60_000);
    });
    const markup = failure(500, '<b>Service</b> down');
    services.queue('agnes', markup, markup);
    await page.click('#aiTest');
    await page.waitForFunction(() => document.getElementById('aiStatus').classList.contains('bad'));
    assert.deepEqual(await statusOf(page, 'aiStatus'), {
      text: 'The AI picture could not be made: Agnes answered 500: <b>Service</b> down. Press “Run checks” in step 9 to see why.',
      kind: 'bad',
      children: 0,
    });
    assert.equal(services.asked[0].prompt, pictureWords('lonely man walking in fog', THEME, imgStyleById('jung')));
    assert.equal(services.of('free').length, 0);
  }, { keys: { agnesKey: AGNES_KEY } });
});

test('"Try one AI picture" does nothing while a video renders', async (t) => {
  await world.open(t, async (page, { services }) => {
    await useStockPage(page);
    await page.evaluate(() => {
      window.stock.scenes(['A quiet lighthouse.'], 3);
      window.stock.S.rendering = true;
    });
    await page.click('#aiTest');
    // The click's handler has run once the page answers again.
    assert.deepEqual(await statusOf(page, 'aiStatus'), { text: '', kind: '', children: 0 });
    assert.equal(await page.locator('#aiTest').isDisabled(), false);
    assert.deepEqual(services.asked, []);
  });
});

test('the footage step paints at most as many pictures at once as the busy services allow', WAITS_FOR_PAGE, async (t) => {
  await world.open(t, async (page, { services, time }) => {
    await twelveScenes(page);
    // The first four requests are held together; two are told to slow down, and only once the
    // page waits out that pause are the other two answered with pictures. Every later request
    // gets its picture after a while.
    let sent = 0;
    const firstFour = [];
    let fourCame;
    const allFour = new Promise((resolve) => { fourCame = resolve; });
    services.script = async (request) => {
      request.madeBefore = sent;
      if (firstFour.length < 4) {
        firstFour.push(request);
        if (firstFour.length === 4) fourCame();
        await allFour;
        await delay(HOLD_MS);
        if (request === firstFour[0] || request === firstFour[1]) return failure(429, 'slow down');
        await time.until(() => time.sleeping === 2);
        sent += 1;
        return agnesPicture(pictures.photo);
      }
      await delay(HOLD_MS);
      sent += 1;
      return request.service === 'agnes' ? agnesPicture(pictures.photo) : freePicture(pictures.photo, 'image/png');
    };
    time.hold();
    await makeFootage(page, async () => {
      await page.waitForFunction(() => window.stock.S.pool.length === 2);
      time.release();
    });
    assert.deepEqual(firstFour.map(({ inFlight }) => inFlight), [1, 2, 3, 4], 'four pictures are painted at once');
    // Two busy answers leave two at once; every sixth picture made widens it by one.
    for (const request of services.asked.slice(4)) {
      const allowed = Math.min(4, 2 + Math.floor(request.madeBefore / 6));
      assert.ok(request.inFlight <= allowed, `${request.inFlight} in flight with ${allowed} allowed after ${request.madeBefore} pictures`);
    }
    const state = await page.evaluate(async () => {
      const { AI } = await import('/footage/ai-state.js');
      return { par: AI.par, made: AI.made, fails: AI.fails };
    });
    assert.deepEqual(state, { par: 4, made: 12, fails: 0 });
    const { items, scenes } = await poolNow(page);
    assert.equal(items.length, 12);
    assert.deepEqual(scenes.map(({ locked }) => locked), Array(12).fill(true));
    assert.deepEqual(new Set(scenes.map(({ itemId }) => itemId)).size, 12, 'each scene its own picture');
  }, { keys: { agnesKey: AGNES_KEY } });
});

test('a prompt refused everywhere costs no other scene its picture', WAITS_FOR_PAGE, async (t) => {
  await world.open(t, async (page, { services, log }) => {
    const REFUSED = 4;
    await twelveScenes(page, { refused: REFUSED });
    services.script = async (request) => {
      await delay(HOLD_MS);
      if (!request.prompt.includes('forbidden')) return agnesPicture(pictures.photo);
      if (request.service === 'agnes') return failure(400, 'The request violates our content policy');
      if (request.service === 'gemini') return geminiParts([], { finishReason: 'IMAGE_SAFETY' });
      return failure(400, 'bad prompt');
    };
    const pool = await watchStatus(page, 'poolStatus');
    await makeFootage(page, async () => {
      await pool.until((text) => text.includes('trying again in a few seconds…'));
      await page.clock.fastForward(6000);
      await pool.until((text) => text.endsWith('— trying again…'));
      await page.clock.fastForward(20_000);
    });
    const { items, scenes } = await poolNow(page);
    assert.equal(items.length, 11);
    TWELVE.forEach((_, i) => {
      if (i === REFUSED) return assert.equal(scenes[i].locked, false, 'the refused scene is not locked');
      const item = items.find(({ id }) => id === scenes[i].itemId);
      assert.ok(scenes[i].locked && item.sceneI === i, `scene ${i + 1} is locked to its picture`);
      assert.ok(item.prompt.startsWith(`${describe(i)}, `), item.prompt);
    });
    for (const lit of await drawnPictures(page)) assert.ok(lit > 0.5, `a picture drawn ${lit}`);
    // Three rounds (the step and two repair passes), each every attempt of the whole chain.
    const refused = services.asked.filter(({ prompt }) => prompt.includes('forbidden'));
    const perRound = ['agnes', 'agnes', 'gemini', 'gemini', ...Array(12).fill('free')];
    assert.deepEqual(refused.map(({ service }) => service), [...perRound, ...perRound, ...perRound]);
    const { detail } = await page.evaluate(async () => (await import('/core/problems.js')).PROBLEMS.find(({ kind }) => kind === 'ai-pictures'));
    const agnes = 'Agnes AI pictures: Agnes answered 400: The request violates our content policy';
    const gemini = 'Gemini AI pictures: Gemini refused the picture (IMAGE_SAFETY)';
    const free = (name) => Array(3).fill(`${name}: HTTP 400`);
    assert.equal(detail, [agnes, agnes, gemini, gemini, ...free('Free service (Flux)'), ...free('Free service (Turbo)')].join(' | '));
    // Each key travels in its own service's header and nowhere else.
    const ownHeader = { agnes: 'authorization', gemini: 'x-goog-api-key' };
    const sent = services.asked.map(({ service, url, headers, body }) => {
      const { [ownHeader[service]]: ownKey, ...others } = headers;
      return JSON.stringify({ url, others, body });
    });
    assert.ok(services.of('agnes').every(({ headers }) => headers.authorization === `Bearer ${AGNES_KEY}`));
    assert.ok(services.of('gemini').every(({ headers }) => headers['x-goog-api-key'] === GEMINI_KEY));
    const shown = [JSON.stringify(await poolNow(page)), detail, (await statusOf(page, 'aiStatus')).text, ...log.requests, ...sent];
    assert.ok(shown.every((text) => !text.includes(AGNES_KEY) && !text.includes(GEMINI_KEY)), 'a key where it does not belong');
  }, { keys: { agnesKey: AGNES_KEY, geminiKey: GEMINI_KEY } });
});
