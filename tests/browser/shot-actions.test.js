// A shot-list row's own actions in Chromium: Enter paints the scene from exactly the typed text,
// "New picture" asks again with another camera variant and drops the replaced picture when no
// scene shows it, a failed picture keeps the old footage, and "AI video" waits for other work.
// Pictures come from the free picture service, answered by request routing.
import assert from 'node:assert/strict';
import { before, test } from 'node:test';
import { imgStyleById } from '../../page/pictures/picture-styles.js';
import { pictureWords } from '../../page/pictures/prompt-parts.js';
import { SHOT_VARIANTS } from '../../page/pictures/shot-variants.js';
import { NO_AGNES_KEY } from '../../page/ai-video/agnes-jobs.js';
import { makePictures } from './support/ai-world.js';
import { WAITS_FOR_PAGE, failure, freePicture, pictureSuite, watchStatus } from './support/picture-world.js';
import { useStockPage } from './support/stock-world.js';

const THEME = 'cinematic dark moody';
const words = (description) => pictureWords(description, THEME, imgStyleById('jung'));

const world = pictureSuite();
let pictures;
before(async () => { pictures = await makePictures(); });

async function threeScenes(page) {
  await useStockPage(page);
  await page.evaluate(() => {
    window.stock.S.duration = 12;
    window.stock.scenes(['The harbour wakes.', 'A kite rises.', 'Night falls.'], 12);
  });
}

const state = (page) => page.evaluate(() => {
  const { S } = window.stock;
  return {
    pool: S.pool.map(({ id, source }) => ({ id, source })),
    scenes: S.scenes.map(({ itemId, locked, visual, vary }) => ({ itemId, locked, visual, vary })),
    scrubT: S.scrubT,
    busy: S.busy,
    row: [...document.querySelectorAll('#shotBody tr')][1].querySelector('.shotDesc').value,
    thumbs: [...document.querySelectorAll('#shotBody tr')].map((row) => Boolean(row.querySelector('img.shotThumb'))),
  };
});

const pressInRow = (page, row, selector) => page.locator('#shotBody tr').nth(row).locator(selector).click();

async function describeAndEnter(page, row, text) {
  const field = page.locator('#shotBody tr').nth(row).locator('.shotDesc');
  await field.fill(text);
  await field.press('Enter');
}

test('Enter paints from the typed text; New picture varies it and drops the picture it replaces', async (t) => {
  await world.open(t, async (page, { services }) => {
    await threeScenes(page);
    services.script = () => freePicture(pictures.photo, 'image/png');
    const status = await watchStatus(page, 'poolStatus');
    const times = (text) => status.texts.filter((shown) => shown === text).length;
    const ready = (scene, n) => status.until((text) => text === `Scene ${scene}: new AI picture ready.` && times(text) === n);
    // The scenes around it get pictures of their own first, so none of them reuses this one's.
    for (const row of [0, 2]) {
      await pressInRow(page, row, '.shotNew');
      await ready(row + 1, 1);
    }
    services.asked.length = 0;

    await describeAndEnter(page, 1, '  a red kite over the dunes  ');
    await ready(2, 1);
    assert.ok(status.texts.includes('Scene 2: painting a new AI picture for this scene… (10–60 seconds)'));
    assert.deepEqual(services.asked.map((request) => request.prompt), [words('a red kite over the dunes')]);
    const first = await state(page);
    assert.equal(first.pool.length, 3);
    assert.deepEqual(first.scenes[1], { itemId: first.pool[2].id, locked: true, visual: 'a red kite over the dunes', vary: undefined });
    assert.equal(first.row, 'a red kite over the dunes');
    assert.ok(Math.abs(first.scrubT - 4.05) < 1e-9, `preview at ${first.scrubT}`);
    assert.deepEqual(first.thumbs, [true, true, true]);

    // Two more pictures of the same description, each from another camera variant; each replaced
    // picture leaves the pool.
    await pressInRow(page, 1, '.shotNew');
    await ready(2, 2);
    await pressInRow(page, 1, '.shotNew');
    await ready(2, 3);
    assert.deepEqual(services.asked.slice(1).map((request) => request.prompt), [
      words(`a red kite over the dunes, ${SHOT_VARIANTS[8]}`),
      words(`a red kite over the dunes, ${SHOT_VARIANTS[13]}`),
    ]);
    const third = await state(page);
    assert.deepEqual(third.pool.map((item) => item.id), [first.pool[0].id, first.pool[1].id, third.scenes[1].itemId]);
    assert.equal(third.scenes[1].vary, 2);

    // A picture another scene shows stays when this scene gets a new one.
    await page.evaluate(() => { window.stock.S.scenes[0].itemId = window.stock.S.scenes[1].itemId; });
    await pressInRow(page, 1, '.shotNew');
    await ready(2, 4);
    const shared = await state(page);
    assert.equal(shared.pool.length, 4);
    assert.equal(shared.scenes[0].itemId, third.scenes[1].itemId);
    assert.notEqual(shared.scenes[1].itemId, third.scenes[1].itemId);
  });
});

test('a picture that cannot be made keeps the scene\'s footage; an empty description asks for nothing', async (t) => {
  await world.open(t, async (page, { services }) => {
    await threeScenes(page);
    services.script = () => freePicture(pictures.photo, 'image/png');
    const status = await watchStatus(page, 'poolStatus');
    await pressInRow(page, 0, '.shotNew');
    await status.until((text) => text === 'Scene 1: new AI picture ready.');
    const before = await state(page);

    services.script = () => failure(503, 'the painter is asleep');
    await pressInRow(page, 0, '.shotNew');
    const shown = await status.until((text) => text.startsWith('Scene 1: the AI picture could not be made: '));
    assert.ok(shown.length > 'Scene 1: the AI picture could not be made: '.length, shown);
    assert.equal(await page.evaluate(() => document.getElementById('poolStatus').classList.contains('bad')), true);
    const after = await state(page);
    assert.deepEqual(after.pool, before.pool);
    assert.equal(after.scenes[0].itemId, before.scenes[0].itemId);
    assert.deepEqual(after.thumbs, before.thumbs);

    const asked = services.asked.length;
    await describeAndEnter(page, 2, '   ');
    await page.evaluate(() => new Promise(requestAnimationFrame));
    assert.equal(services.asked.length, asked);
  });
});

test('AI video waits for the current job, and reports a missing key with the busy mark cleared', async (t) => {
  await world.open(t, async (page) => {
    await threeScenes(page);
    const status = await watchStatus(page, 'poolStatus');
    await page.evaluate(() => { window.stock.S.busy = true; });
    assert.equal(await page.locator('#shotBody tr .shotVideo').first().getAttribute('title'), 'Make an Agnes AI video clip for this shot');
    await pressInRow(page, 2, '.shotVideo');
    await status.until((text) => text === 'Scene 3: wait until the current job finishes.');
    assert.equal(await page.evaluate(() => document.getElementById('poolStatus').classList.contains('warn')), true);
    assert.equal((await state(page)).busy, true);

    await page.evaluate(() => { window.stock.S.busy = false; });
    await pressInRow(page, 2, '.shotVideo');
    await status.until((text) => text === `Scene 3: ${NO_AGNES_KEY}`);
    await page.waitForFunction(() => !window.stock.S.busy, null, WAITS_FOR_PAGE);
  });
});
