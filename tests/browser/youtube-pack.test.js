// Step 8 on the page: the texts written by a fake text AI (or from the narration), shown as plain
// text, the thumbnail drawn on the real canvas from an AI picture or a frame of the video, the
// downloads read back and decoded, and the copy buttons with the clipboard refused.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { fakeTextAI } from './support/fake-text-ai.js';
import { agnesPicture } from './support/picture-world.js';
import { pageSuite } from './support/suite.js';

const ffmpeg = (...args) => execFileSync('ffmpeg', ['-v', 'error', '-y', ...args]);

const suite = pageSuite({
  files: (dir) => {
    // Grey with noise: large enough to count as a picture, even enough to compare its sides.
    ffmpeg('-f', 'lavfi', '-i', 'color=c=0x808080:size=1152x768', '-vf', 'noise=alls=12:allf=u', '-frames:v', '1', join(dir, 'grey.png'));
    ffmpeg('-f', 'lavfi', '-i', 'color=c=0x0000ff:size=160x90:rate=25', '-t', '3',
      '-pix_fmt', 'yuv420p', '-c:v', 'libx264', '-movflags', '+faststart', join(dir, 'blue.mp4'));
  },
});

const NARRATION = ['Rivers run dry in the summer heat.', 'Farmers watch the rivers and wait for rain.'];
const fake = fakeTextAI();

// Captions, keys and a niche as a user leaves them; `window.yt` holds the page's modules.
async function setUp(page, { key = 'sk-agnes-test', niche = '' } = {}) {
  await page.evaluate(async ({ narration, key, niche }) => {
    const paths = ['/core/state.js', '/core/detect-mode.js', '/ai/pause.js', '/test-support/in-page.js',
      '/youtube/thumbnail.js', '/youtube/frame-no-captions.js', '/render/frame.js', '/render/frame-settings.js'];
    const [{ S }, { detectMode }, { pauses }, inPage, thumbnail, { drawFrameNoCaptions }, { drawFrame }, { frameSettings }] =
      await Promise.all(paths.map((path) => import(path)));
    await detectMode();
    // Waits between attempts of the AI clients pass at once.
    pauses.sleep = async () => {};
    document.getElementById('agnesKey').value = key;
    document.getElementById('geminiKey').value = '';
    inPage.setControl('niche', niche);
    S.captions = narration.map((text, i) => ({ text, start: 2 * i, end: 2 * i + 2, showEnd: 2 * i + 2, words: [] }));
    const picture = (colour, w, h) => {
      const canvas = Object.assign(document.createElement('canvas'), { width: w, height: h });
      const ctx = canvas.getContext('2d');
      ctx.fillStyle = colour;
      ctx.fillRect(0, 0, w, h);
      return canvas;
    };
    const canvas = document.getElementById('thumbCanvas');
    const pixels = () => canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    window.yt = { S, inPage, thumbnail, drawFrameNoCaptions, drawFrame, frameSettings, picture, canvas, pixels };
  }, { narration: NARRATION, key, niche });
}

const fields = (page) => page.evaluate(() => ({
  title: document.getElementById('ytTitle').value,
  description: document.getElementById('ytDesc').value,
  tags: document.getElementById('ytTags').value,
  thumbText: document.getElementById('thumbText').value,
  choices: [...document.querySelectorAll('#ytTitles button')].map((button) => button.textContent),
  markup: document.querySelectorAll('#ytTitles *:not(button)').length,
}));

const status = (page) => page.evaluate(() => {
  const line = document.getElementById('ytStatus');
  return { text: line.textContent, kind: ['ok', 'warn', 'bad'].find((kind) => line.classList.contains(kind)) ?? '' };
});

// Presses a button and waits for the status line to settle on ok or bad.
async function pressAndWait(page, id) {
  await page.click(`#${id}`);
  await page.waitForFunction((id) => !document.getElementById(id).disabled
    && /\b(ok|bad)\b/.test(document.getElementById('ytStatus').className), id);
  return status(page);
}

const TITLES = ['Why Rivers Run Dry', '<img src=x onerror="window.injected=1">', 'The Summer Without Rain', '',
  'Farmers Wait', 'A River Story', 'Heat', `Long ${'x'.repeat(120)}`];
const ANSWER = '```json\n' + JSON.stringify({
  titles: TITLES,
  description: '  Rivers are drying.\n\nFarmers wait.\n\nSubscribe! #rivers  ',
  tags: 'rivers, drought , , farming',
  thumbnail_text: 'rivers run dry',
}).replace(/}$/, ',}') + '\n```';

test('the text AI writes the pack: alternatives as plain-text buttons, the niche in the instruction, the narration in quotes', async (t) => {
  fake.reset();
  await suite.open(t, async (page) => {
    await fake.attach(page);
    await setUp(page, { niche: 'finance' });
    let release;
    fake.answer = () => new Promise((resolve) => { release = () => resolve({ content: ANSWER }); });
    await page.click('#ytBtn');
    await fake.until(() => fake.asked.length === 1 && release);
    assert.deepEqual(await status(page), { text: 'Writing the YouTube text…', kind: '' });
    assert.equal(await page.locator('#ytBtn').isDisabled(), true);
    release();
    await page.waitForFunction(() => document.getElementById('ytStatus').classList.contains('ok'));
    assert.deepEqual(await status(page), { text: 'Title, description and tags are ready. Pick another title by clicking it.', kind: 'ok' });

    const [asked] = fake.asked;
    assert.equal(asked.system, 'You are a YouTube SEO expert for faceless channels. English only. No emojis in titles. '
      + 'The channel niche is personal finance and investing; use the title styles and search words that work best in this niche.');
    const lines = asked.user.split('\n');
    assert.equal(lines.length, 3);
    assert.equal(lines[0], 'Video topic: "".');
    assert.equal(lines[1], `Script (shortened): """${NARRATION.join(' ')}"""`);
    for (const key of ['"titles"', '"description"', '"tags"', '"thumbnail_text"', 'JSON only']) assert.ok(lines[2].includes(key), key);
    assert.equal(asked.maxTokens, 2000);

    const shown = await fields(page);
    assert.deepEqual(shown, {
      title: 'Why Rivers Run Dry',
      description: 'Rivers are drying.\n\nFarmers wait.\n\nSubscribe! #rivers',
      tags: 'rivers, drought, farming',
      thumbText: 'RIVERS RUN DRY',
      choices: TITLES.slice(1).filter(Boolean),
      markup: 0,
    });
    assert.equal(await page.evaluate(() => window.injected), undefined, 'a title ran as markup');

    await page.locator('#ytTitles button').nth(1).click();
    assert.equal(await page.inputValue('#ytTitle'), 'The Summer Without Rain');
    await page.locator('#ytTitles button').last().click();
    assert.equal(await page.inputValue('#ytTitle'), `Long ${'x'.repeat(95)}`);
  });
});

test('a failing or odd AI answer shows its message and leaves every field as it was; without keys the narration makes the pack', async (t) => {
  fake.reset();
  await suite.open(t, async (page) => {
    await fake.attach(page);
    await setUp(page);
    fake.answer = () => ({ content: ANSWER });
    await pressAndWait(page, 'ytBtn');
    const before = await fields(page);

    const failures = [
      [() => ({ status: 500, error: 'model overloaded' }), 'Agnes answered 500: model overloaded'],
      [() => ({ content: 'Sorry, I cannot help with that.' }), 'the AI answer was not in the expected format'],
      [() => ({ content: '```json\n["Only", "a", "list",]\n```' }), 'the AI answer was not in the expected format'],
      [() => ({ content: '{"thumbnail_text": "NOTHING ELSE"}' }), 'the AI answer was not in the expected format'],
    ];
    for (const [answer, message] of failures) {
      fake.answer = answer;
      assert.deepEqual(await pressAndWait(page, 'ytBtn'), { text: message, kind: 'bad' });
      assert.deepEqual(await fields(page), before, message);
    }

    const asked = fake.asked.length;
    await page.evaluate(() => { document.getElementById('agnesKey').value = ''; });
    assert.deepEqual(await pressAndWait(page, 'ytBtn'), { text: 'Title, description and tags are ready. Pick another title by clicking it.', kind: 'ok' });
    assert.equal(fake.asked.length, asked, 'without a key nothing is asked');
    assert.deepEqual(await fields(page), {
      title: 'New video',
      description: `${NARRATION.join(' ')}\n\nSubscribe for more.`,
      tags: 'rivers, summer, farmers, watch',
      thumbText: '',
      choices: [],
      markup: 0,
    });

    await page.evaluate(() => { window.yt.S.captions = []; });
    assert.deepEqual(await pressAndWait(page, 'ytBtn'), { text: 'There is no script or topic yet.', kind: 'bad' });
  });
});
