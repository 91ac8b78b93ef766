// Painting style samples in the preview gallery: the page's own chain of picture services against
// fake services (Agnes behind the real shell's relay, the free service by request routing), the
// samples kept in the browser's real database across a reload, a failure on the card, and
// "Make samples for all styles" one picture at a time until the gallery shows another kind or closes.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { before, test } from 'node:test';
import { NICHES } from '../../page/niches/niches.js';
import { ALL_BUSY } from '../../page/pictures/chain-failure.js';
import { imgStyleById } from '../../page/pictures/picture-styles.js';
import { BUILTIN_SAMPLES } from '../../page/gallery/sample-pictures.js';
import { samplePrompt } from '../../page/gallery/sample-prompt.js';
import { WAITS_FOR_PAGE, agnesPicture, pictureSuite } from './support/picture-world.js';

const AGNES_KEY = 'sk-agnes-gallery-1234';
const PAINTING = 'Painting… (10–60 s)';
const busy = { status: 429, type: 'text/plain', body: 'Too Many Requests' };

const world = pictureSuite();
// A noisy magenta JPEG of a card's size, as a picture service would paint it.
let painted;
before(async () => {
  const dir = await mkdtemp(join(tmpdir(), 'sonavela-gallery-'));
  const file = join(dir, 'painted.jpg');
  execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'color=c=magenta:s=400x225,noise=alls=40:allf=t', '-frames:v', '1', file]);
  painted = await readFile(file);
  await rm(dir, { recursive: true, force: true });
});

// Answers held until the test lets them go, so it can look at the page while a painting runs.
function heldAnswers(services) {
  const held = [];
  services.script = () => new Promise((resolve) => held.push(() => resolve(agnesPicture(painted))));
  return { release: () => held.shift()() };
}

async function openGallery(page, kind) {
  await page.evaluate(async (kind) => {
    const [gallery, { GAL }] = await Promise.all(['/gallery/gallery.js', '/gallery/gallery-state.js'].map((p) => import(p)));
    window.gal = { ...gallery, GAL };
    await gallery.openGallery(kind);
  }, kind);
}

// What a card shows: its button's text and state, and the mean colour of its middle.
function card(page, value) {
  return page.evaluate((value) => {
    const el = document.querySelector(`#galGrid .galCard[data-value="${value}"]`);
    const button = el.querySelector('.galMake');
    const canvas = el.querySelector('canvas');
    const data = canvas.getContext('2d').getImageData(150, 60, 100, 60).data;
    const mean = [0, 1, 2].map((c) => {
      let sum = 0;
      for (let i = c; i < data.length; i += 4) sum += data[i];
      return Math.round(sum / (data.length / 4));
    });
    return { button: button && { text: button.textContent, disabled: button.disabled, children: button.children.length }, mean };
  }, value);
}

function stored(page, key) {
  return page.evaluate((key) => new Promise((resolve, reject) => {
    const open = indexedDB.open('sonavela-samples', 1);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('s').objectStore('s').get(key);
      get.onsuccess = () => resolve(get.result ? { size: get.result.size, type: get.result.type } : null);
    };
  }), key);
}

const isMagenta = ([r, g, b]) => r > 180 && g < 110 && b > 180;
const cardWithoutButton = (value) => !document.querySelector(`#galGrid .galCard[data-value="${value}"] .galMake`);

test('a painted sample is stored under its style, shown on its card and still there after a reload', async (t) => {
  await world.open(t, async (page, { services }) => {
    const answers = heldAnswers(services);
    await openGallery(page, 'imgStyle');
    const style = await page.evaluate(() => document.getElementById('imgStyle').value);
    const before = await card(page, 'sacred');
    assert.deepEqual(before.button, { text: 'Make a real sample', disabled: false, children: 0 });
    assert.ok(!isMagenta(before.mean));
    await page.locator('#galGrid .galCard[data-value="sacred"] .galMake').click();
    assert.deepEqual((await card(page, 'sacred')).button, { text: PAINTING, disabled: true, children: 0 });
    await services.until(() => services.asked.length === 1);
    assert.deepEqual(services.asked.map(({ service, prompt }) => [service, prompt]), [['agnes', samplePrompt(imgStyleById('sacred'))]]);
    answers.release();
    await page.waitForFunction(cardWithoutButton, 'sacred', WAITS_FOR_PAGE);
    const after = await card(page, 'sacred');
    assert.ok(isMagenta(after.mean), `the card shows ${after.mean}`);
    // The button paints without choosing the style.
    assert.equal(await page.evaluate(() => document.getElementById('imgStyle').value), style);
    assert.equal((await stored(page, 'style:sacred'))?.size, painted.length);

    await page.reload();
    await openGallery(page, 'imgStyle');
    const reloaded = await card(page, 'sacred');
    assert.equal(reloaded.button, null);
    assert.ok(isMagenta(reloaded.mean), `after the reload the card shows ${reloaded.mean}`);
    assert.equal(services.asked.length, 1);
  }, { keys: { agnesKey: AGNES_KEY } });
});

test('a failed painting says "Failed — " and the first 40 characters of the error, as text', async (t) => {
  await world.open(t, async (page, { services }) => {
    services.script = () => busy;
    await openGallery(page, 'imgStyle');
    await page.locator('#galGrid .galCard[data-value="noir"] .galMake').click();
    await page.waitForFunction(() => document.querySelector('#galGrid .galCard[data-value="noir"] .galMake').textContent.startsWith('Failed'), null, WAITS_FOR_PAGE);
    assert.deepEqual((await card(page, 'noir')).button, { text: `Failed — ${ALL_BUSY.slice(0, 40)}`, disabled: false, children: 0 });
    assert.ok(ALL_BUSY.length > 40);
    assert.equal(await stored(page, 'style:noir'), null);
  }, { keys: { agnesKey: AGNES_KEY } });
});

// The styles niches use that have no built-in sample, in the order of the niche cards.
const NICHE_STYLES_TO_PAINT = [...new Set(NICHES.map((n) => n.style))].filter((id) => !Object.hasOwn(BUILTIN_SAMPLES, id));

test('"Make samples for all styles" paints each missing style a niche uses, one at a time', async (t) => {
  await world.open(t, async (page, { services }) => {
    services.script = () => agnesPicture(painted);
    await openGallery(page, 'niche');
    await page.locator('#galSamples').click();
    assert.equal(await page.evaluate(() => document.getElementById('galSamples').disabled), true);
    await page.waitForFunction(() => !document.getElementById('galSamples').disabled && !document.querySelector('#galGrid .galMake'), null, WAITS_FOR_PAGE);
    assert.deepEqual(services.asked.map(({ prompt }) => prompt), NICHE_STYLES_TO_PAINT.map((id) => samplePrompt(imgStyleById(id))));
    assert.deepEqual(services.asked.map(({ inFlight }) => inFlight), NICHE_STYLES_TO_PAINT.map(() => 1));
    assert.ok(NICHE_STYLES_TO_PAINT.length >= 3 && !NICHE_STYLES_TO_PAINT.includes('cyberpunk'));
    for (const id of NICHE_STYLES_TO_PAINT) assert.ok(await stored(page, `style:${id}`), id);
  }, { keys: { agnesKey: AGNES_KEY } });
});

test('"Make samples for all styles" stops when the gallery shows another kind, and when it closes', async (t) => {
  await world.open(t, async (page, { services }) => {
    const ways = {
      // Picture styles have missing samples of the same styles: painting must not go on there.
      'a tab': () => page.locator('#galTabs button', { hasText: 'Picture styles' }).click(),
      closing: () => page.keyboard.press('Escape'),
    };
    for (const [way, leave] of Object.entries(ways)) {
      services.reset();
      const answers = heldAnswers(services);
      await openGallery(page, 'niche');
      await page.locator('#galSamples').click();
      await services.until(() => services.asked.length === 1);
      const first = services.asked[0].prompt;
      await leave();
      answers.release();
      await page.waitForFunction(() => !document.getElementById('galSamples').disabled, null, WAITS_FOR_PAGE);
      assert.equal(services.asked.length, 1, `${way}: only the painting under way`);
      const id = NICHE_STYLES_TO_PAINT.find((style) => samplePrompt(imgStyleById(style)) === first);
      assert.ok(await stored(page, `style:${id}`), `${way}: the picture under way is kept`);
      const shown = await page.evaluate(() => ({ kind: window.gal.GAL.kind, cards: document.querySelectorAll('#galGrid .galCard').length }));
      assert.deepEqual(shown, way === 'closing' ? { kind: null, cards: 0 } : { kind: 'imgStyle', cards: 32 });
      if (way === 'a tab') await page.keyboard.press('Escape');
    }
  }, { keys: { agnesKey: AGNES_KEY } });
});
