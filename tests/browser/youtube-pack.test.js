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

// Pixel facts of the thumbnail canvas, found in the page.
function thumbFacts(page) {
  return page.evaluate(() => {
    const { canvas, pixels } = window.yt;
    const data = pixels();
    const W = canvas.width;
    const is = (i, [r, g, b]) => data[i] === r && data[i + 1] === g && data[i + 2] === b;
    const rows = { white: [], yellow: [] };
    let rightmostText = -1;
    for (let y = 0; y < canvas.height; y += 1) {
      let white = false;
      let yellow = false;
      for (let x = 0; x < W; x += 1) {
        const i = 4 * (y * W + x);
        const w = is(i, [255, 255, 255]);
        const yl = is(i, [255, 212, 0]);
        if (w || yl) rightmostText = Math.max(rightmostText, x);
        white ||= w;
        yellow ||= yl;
      }
      if (white) rows.white.push(y);
      if (yellow) rows.yellow.push(y);
    }
    return { rows, rightmostText, W };
  });
}

// Mean brightness of a box of the thumbnail.
const meanOf = (page, x0, y0, w, h) => page.evaluate(({ x0, y0, w, h }) => {
  const data = window.yt.canvas.getContext('2d').getImageData(x0, y0, w, h).data;
  let sum = 0;
  for (let i = 0; i < data.length; i += 4) sum += (data[i] + data[i + 1] + data[i + 2]) / 3;
  return sum / (data.length / 4);
}, { x0, y0, w, h });

const pixelAt = (page, x, y) => page.evaluate(({ x, y }) => [...window.yt.canvas.getContext('2d').getImageData(x, y, 1, 1).data], { x, y });

test('the thumbnail: dark at start-up, an AI background darkened at the left, the presenter at the right edge, six big words', async (t) => {
  await suite.open(t, async (page) => {
    const grey = await readFile(join(suite.dir, 'grey.png'));
    const painted = [];
    await page.route('**/agnes/v1/images/generations', async (route) => {
      painted.push(JSON.parse(route.request().postData()));
      await route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify(agnesPicture(grey).json) });
    });
    await setUp(page);
    assert.deepEqual(await pixelAt(page, 1200, 700), [0x0b, 0x0c, 0x0e, 255], 'the start-up fill');

    await page.fill('#ytTitle', 'Rivers run dry in summer heat');
    await page.fill('#theme', ' dusty western ');
    let seenWorking = null;
    await page.exposeFunction('statusSeen', (text) => { seenWorking ??= text; });
    await page.evaluate(() => new MutationObserver(() => window.statusSeen(document.getElementById('ytStatus').textContent))
      .observe(document.getElementById('ytStatus'), { childList: true, characterData: true, subtree: true }));
    assert.deepEqual(await pressAndWait(page, 'thumbBtn'),
      { text: 'Thumbnail ready. Change the text and press “Redraw text” if you like.', kind: 'ok' });
    assert.equal(seenWorking, 'Making the thumbnail (the AI picture can take up to a minute)…');
    assert.equal(painted.length, 1);
    assert.equal(painted[0].size, '1152x768');
    assert.equal(painted[0].prompt, 'Rivers run dry in summer heat, dusty western, dramatic YouTube thumbnail background, strong subject, high contrast, no text, no letters');
    assert.equal(await page.inputValue('#thumbText'), 'RIVERS RUN DRY IN', 'the title’s first four words');
    // Rows above the words: the left side is darkened, the right side shows the grey picture.
    const left = await meanOf(page, 0, 0, 60, 40);
    const right = await meanOf(page, 1100, 0, 180, 40);
    assert.ok(left < 0.4 * right && right > 110 && right < 145, `left ${left}, right ${right}`);

    // A new background frees the old picture's address.
    const firstAddress = await page.evaluate(() => window.yt.S.thumbBg._blobUrl);
    await pressAndWait(page, 'thumbBtn');
    assert.equal(painted.length, 2);
    assert.ok(await page.evaluate((address) => fetch(address).then(() => false, () => true), firstAddress), 'the old address was revoked');

    // Words without a presenter: white lines above the one yellow line; they may reach past 0.63 × W.
    await page.fill('#thumbText', 'one two three four five sixsixsix seven eight');
    const eight = await page.evaluate(() => window.yt.pixels());
    const wide = await thumbFacts(page);
    assert.ok(wide.rows.white.length > 0 && wide.rows.yellow.length > 0);
    assert.ok(Math.max(...wide.rows.white) < Math.min(...wide.rows.yellow), 'the last line is yellow, the others white');
    assert.ok(wide.rightmostText > 0.63 * wide.W, `without a presenter the words reach ${wide.rightmostText}`);
    await page.fill('#thumbText', 'one two three four five sixsixsix');
    assert.ok(await page.evaluate((eight) => window.yt.pixels().every((v, i) => v === eight[i]), eight),
      'eight words draw exactly what the first six draw');

    // A presenter photo 400 × 800, its right 5 % red: that part lies beyond the edge. The trimmed
    // photo (blue) is drawn while trimming is on.
    await page.evaluate(() => {
      const { S, picture, inPage, thumbnail } = window.yt;
      const photo = picture('#00ff00', 400, 800);
      const ctx = photo.getContext('2d');
      ctx.fillStyle = '#ff0000';
      ctx.fillRect(380, 0, 20, 800);
      S.presenter = { ...S.presenter, img: photo, trimmed: picture('#0000ff', 400, 800), url: 'photo' };
      inPage.setControl('presTrim', false);
      thumbnail.drawThumbnail();
    });
    // 705.6 high and 352.8 wide, from x = 944.84 to 1297.64, its top at y = 14.4.
    const green = [0, 255, 0, 255];
    assert.deepEqual(await pixelAt(page, 1279, 719), green, 'the photo reaches the right and bottom edges');
    assert.deepEqual(await pixelAt(page, 947, 400), green);
    assert.notDeepEqual(await pixelAt(page, 942, 400), green);
    assert.deepEqual(await pixelAt(page, 1100, 16), green);
    assert.notDeepEqual(await pixelAt(page, 1100, 12), green);
    const withPresenter = await thumbFacts(page);
    assert.ok(withPresenter.rows.yellow.length > 0);
    assert.ok(withPresenter.rightmostText <= 0.63 * withPresenter.W, `text reaches ${withPresenter.rightmostText}`);
    await page.check('#presTrim').catch(() => page.evaluate(() => window.yt.inPage.setControl('presTrim', true)));
    await page.click('#thumbRedraw');
    assert.deepEqual(await pixelAt(page, 1279, 719), [0, 0, 255, 255], 'the trimmed photo while trimming is on');

    // For looking at: the thumbnail as the page shows it.
    await page.locator('#thumbCanvas').screenshot({ path: join(import.meta.dirname, '..', '..', 'test-artifacts', 'youtube-thumbnail.png') });
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#thumbSave')]);
    assert.match(download.suggestedFilename(), /^brovik-thumbnail-\d{8}-\d{4}\.png$/);
    const file = join(suite.dir, 'thumbnail.png');
    await download.saveAs(file);
    const probe = JSON.parse(execFileSync('ffprobe', ['-v', 'error', '-show_streams', '-of', 'json', file]));
    assert.deepEqual([probe.streams[0].codec_name, probe.streams[0].width, probe.streams[0].height], ['png', 1280, 720]);
    const decoded = execFileSync('ffmpeg', ['-v', 'error', '-i', file, '-f', 'rawvideo', '-pix_fmt', 'rgba', '-'], { maxBuffer: 8 << 20 });
    assert.equal(decoded.length, 1280 * 720 * 4);
    // The bottom right corner as decoded from the file: the blue photo.
    assert.deepEqual([...decoded.subarray(decoded.length - 4)], [0, 0, 255, 255]);
  });
});

test('without an AI picture a frame of the video at 0.3 × its length becomes the background, without captions', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page, { key: '' });
    await page.evaluate(async () => {
      const { S, picture, inPage } = window.yt;
      inPage.plainLooks();
      const clip = await inPage.loadClip('/files/blue.mp4');
      S.duration = 10;
      S.pool = [{ id: 1, kind: 'video', el: clip, dur: 3 }, { id: 2, kind: 'image', el: picture('#ff0000', 160, 90) },
        { id: 3, kind: 'image', el: picture('#00ff00', 160, 90) }];
      // Red until 2.5 s, the blue clip until 5 s, then green; a caption over 2–4 s.
      S.scenes = [{ start: 0, end: 2.5, i: 0, itemId: 2 }, { start: 2.5, end: 5, i: 1, itemId: 1 }, { start: 5, end: 10, i: 2, itemId: 3 }];
      const words = ['FARMERS', 'WATCH'].map((w, i) => ({ w, d: w, s: 2 + i, e: 3 + i }));
      S.captions = [{ text: 'FARMERS WATCH', words, start: 2, end: 4, showEnd: 4 }];
      window.before = { captions: S.captions, rendering: S.rendering };
    });
    // Blue pixels in a canvas (the clip's colour after decoding).
    const blueShare = (expression) => page.evaluate((expression) => {
      const canvas = eval(expression);
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let blue = 0;
      for (let i = 0; i < data.length; i += 4) blue += data[i] < 30 && data[i + 1] < 30 && data[i + 2] > 220;
      return blue / (data.length / 4);
    }, expression);
    // The same moment drawn with its caption, to show that a caption would be seen.
    await page.evaluate(async () => {
      const { S, drawFrame, frameSettings } = window.yt;
      const el = S.pool[0].el;
      el.currentTime = 0.5;
      await new Promise((resolve) => el.addEventListener('seeked', resolve, { once: true }));
      window.withCaption = Object.assign(document.createElement('canvas'), { width: 1280, height: 720 });
      drawFrame(window.withCaption.getContext('2d'), 3, frameSettings({ rendering: true }));
      el.currentTime = 0;
      await new Promise((resolve) => el.addEventListener('seeked', resolve, { once: true }));
    });
    assert.ok(await blueShare('window.withCaption') < 0.99, 'the caption shows on an ordinary frame');

    // While a video renders the footage stays where it is and no thumbnail is made.
    await page.evaluate(() => { window.yt.S.rendering = true; });
    assert.deepEqual(await pressAndWait(page, 'thumbBtn'),
      { text: 'Thumbnail not made: a video is being made; try again when it is finished', kind: 'bad' });
    assert.deepEqual(await page.evaluate(() => [window.yt.S.pool[0].el.currentTime, window.yt.S.thumbBg]), [0, null]);
    await page.evaluate(() => { window.yt.S.rendering = false; });

    await page.fill('#ytTitle', 'Farmers and rivers');
    assert.deepEqual(await pressAndWait(page, 'thumbBtn'),
      { text: 'Thumbnail ready. Change the text and press “Redraw text” if you like.', kind: 'ok' });
    const after = await page.evaluate(async () => {
      const { S } = window.yt;
      const { sceneOffset } = await import('/scenes/scene-offset.js');
      const el = S.pool[0].el;
      return {
        size: [S.thumbBg.width, S.thumbBg.height],
        clipAt: el.currentTime,
        want: (sceneOffset(S.scenes[1], S.pool[0]) + 0.5) % el.duration,
        same: S.captions === window.before.captions && S.rendering === window.before.rendering,
      };
    });
    assert.deepEqual(after.size, [1280, 720]);
    assert.ok(after.clipAt > 0 && Math.abs(after.clipAt - after.want) < 0.05, `the clip was brought to 3 s: ${after.clipAt} vs ${after.want}`);
    assert.equal(after.same, true, 'captions and the render mark as before');
    assert.equal(await blueShare('window.yt.S.thumbBg'), 1, 'the blue scene at 3 s, no caption');

    const restored = await page.evaluate(() => {
      const { S, drawFrameNoCaptions } = window.yt;
      const ctx = document.createElement('canvas').getContext('2d');
      let threw = false;
      try {
        drawFrameNoCaptions(ctx, 3, { size: [16, 9] });
      } catch {
        threw = true;
      }
      return { threw, same: S.captions === window.before.captions && S.rendering === window.before.rendering };
    });
    assert.deepEqual(restored, { threw: true, same: true }, 'a drawing that throws still gives the captions and the mark back');
  });
});

test('the text download reads back exactly; copying answers on the button and returns to its label, also when refused', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page, { key: '' });
    const texts = { ytTitle: 'Rivers <b>run</b> dry 🌊', ytDesc: 'First line.\n\nSecond line.', ytTags: 'rivers, drought' };
    for (const [id, text] of Object.entries(texts)) await page.fill(`#${id}`, text);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#ytSave')]);
    assert.match(download.suggestedFilename(), /^brovik-youtube-\d{8}-\d{4}\.txt$/);
    assert.equal(await readFile(await download.path(), 'utf8'),
      'TITLE\nRivers <b>run</b> dry 🌊\n\nDESCRIPTION\nFirst line.\n\nSecond line.\n\nTAGS\nrivers, drought\n');

    // The clipboard takes the text at first; later it and the copy command are refused.
    await page.evaluate(() => {
      window.copied = [];
      window.refuse = false;
      Object.defineProperty(navigator, 'clipboard', {
        value: { writeText: async (text) => { if (window.refuse) throw new DOMException('denied', 'NotAllowedError'); window.copied.push(text); } },
      });
      document.execCommand = () => false;
    });
    const label = (id) => page.locator(`#${id}`).textContent();
    const backTo = (id, text) => page.waitForFunction(([id, text]) => document.getElementById(id).textContent === text, [id, text]);

    await page.click('#copyDesc');
    assert.equal(await label('copyDesc'), 'Copied');
    assert.deepEqual(await page.evaluate(() => window.copied), [texts.ytDesc]);
    await backTo('copyDesc', 'Copy description');

    await page.evaluate(() => { window.refuse = true; });
    await page.click('#copyTags');
    assert.equal(await label('copyTags'), 'Select and copy');
    assert.deepEqual(await page.evaluate(() => {
      const field = document.getElementById('ytTags');
      return [field.selectionStart, field.selectionEnd];
    }), [0, texts.ytTags.length], 'the field is selected for copying by hand');
    // Pressed again while the answer shows: the button still returns to its own label.
    await page.click('#copyTags');
    await backTo('copyTags', 'Copy tags');
    await page.click('#copyTitle');
    assert.equal(await label('copyTitle'), 'Select and copy');
    await backTo('copyTitle', 'Copy title');
  });
});
