// Stock footage from Pexels in Chromium: the page's own modules, the real shell's relays, a fake
// Pexels behind the shell and the clip hosts answered by the test. Every clip is one flat colour,
// so the preview and the exported video show which clip a scene got.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { decodeErrors, loadVoice, probe, saveLastVideo, useExportWorld } from './support/fast-export-world.js';
import { exportedColourAt, PLAIN_LOOK, previewAt, stockSuite, useStockPage, WEB_PAGE } from './support/stock-world.js';

const stock = stockSuite();
const KEY = 'pexels-test-key-5b81c2e9';

let out;
before(async () => { out = await mkdtemp(join(tmpdir(), 'sonavela-footage-stock-')); });
after(async () => { await rm(out, { recursive: true, force: true }); });

// Scene text, the words searched for it, the colour of the clip Pexels finds for them.
const SIX_SCENES = [
  ['The lighthouse and the harbour boats.', 'lighthouse harbour boats', 'red'],
  ['A submarine with dolphins by the coral.', 'submarine dolphins coral', 'lime'],
  ['Waterfall in a canyon of moss.', 'waterfall canyon moss', 'blue'],
  ['Telescope on planets and stars.', 'telescope planets stars', 'yellow'],
  ['Croissant from the bakery with flour.', 'croissant bakery flour', 'magenta'],
  ['Orchestra with a violin and drums.', 'orchestra violin drums', 'cyan'],
];

const saveKey = (page, key = KEY) => page.evaluate((key) => localStorage.setItem('sonavela.pexelsKey', key), key);

const statusOf = (page, id) => page.evaluate((id) => {
  const el = document.getElementById(id);
  return { text: el.textContent, kind: ['ok', 'warn', 'bad'].filter((k) => el.classList.contains(k)).join(' ') };
}, id);

// Presses "Make AI footage for all scenes" and waits until the footage step has ended.
async function makeFootage(page) {
  const button = page.locator('#fetchBtn');
  assert.equal(await button.textContent(), 'Make AI footage for all scenes');
  await button.click();
  await page.waitForFunction(() => !window.S.busy && !document.getElementById('fetchBtn').disabled, null, { timeout: 120_000 });
}

// The pool as plain data, and which item each scene shows.
const poolNow = (page) => page.evaluate(() => {
  const { S } = window.stock;
  return {
    items: S.pool.map(({ id, kind, source, route, label, term, pexelsId, pageUrl, fileUrl, sceneI, dur, el }) =>
      ({ id, kind, source, route, label, term, pexelsId, pageUrl, fileUrl, sceneI, dur, tag: el.tagName })),
    scenes: S.scenes.map(({ itemId, locked }) => ({ itemId, locked })),
    used: [...S.usedPexelsIds].sort((a, b) => a - b),
  };
});

// What each row of the shot list (step 6) says about its footage.
const shotRoutes = (page) => page.locator('#shotBody tr .shotRoute').allTextContents();

test('a stock run over six scenes', async (t) => {
  await stock.open(t, async (page) => {
    const consoleLines = [];
    page.on('console', (message) => consoleLines.push(message.text()));
    await loadVoice(page, join(stock.suite.dir, 'speech.wav'));
    await useStockPage(page);
    await saveKey(page);
    const videos = SIX_SCENES.map(([, words, colour], i) => {
      const video = stock.video({ id: 101 + i, colour });
      stock.pexels.answer(words, { videos: [video] });
      return video;
    });
    const scenes = await page.evaluate(({ texts, look }) => {
      const { S, scenes, change } = window.stock;
      for (const [id, value] of Object.entries(look)) change(id, value);
      change('footageSrc', 'stock');
      return scenes(texts, S.duration).map(({ start, end }) => ({ start, end }));
    }, { texts: SIX_SCENES.map(([text]) => text), look: PLAIN_LOOK });

    await makeFootage(page);

    await t.test('every scene is locked to a clip of its own, found for its own words', async () => {
      const { items, scenes: shown } = await poolNow(page);
      assert.equal(items.length, 6);
      SIX_SCENES.forEach(([text, words], i) => {
        const item = items.find((it) => it.id === shown[i].itemId);
        assert.ok(item, `scene ${i + 1} shows an item of the pool`);
        assert.equal(shown[i].locked, true);
        assert.deepEqual({ ...item, id: 0, dur: Math.round(item.dur) }, {
          id: 0, kind: 'video', source: 'pexels', route: 'Pexels stock video', label: `Stock · ${words}`, term: text.toLowerCase(),
          pexelsId: videos[i].id, pageUrl: videos[i].url, fileUrl: videos[i].video_files[1].link, sceneI: i, dur: 2, tag: 'VIDEO',
        });
      });
      assert.deepEqual(await statusOf(page, 'poolStatus'), {
        text: '6 clips ready (6 via Pexels stock video). Every scene has its own clip — nothing repeats.', kind: 'ok',
      });
      assert.deepEqual(await statusOf(page, 'aiStatus'), { text: '6 stock clips found.', kind: 'ok' });
      assert.equal((await statusOf(page, 'poolWarn')).text, '');
      assert.deepEqual(await shotRoutes(page), Array(6).fill('Pexels stock video'));
      // Each clip came once, through the shell's relay; the page itself went nowhere outside.
      const byUrl = (a, b) => a.url.localeCompare(b.url);
      const outside = stock.world.asked.filter(({ url }) => url.includes('pexels.com')).sort(byUrl);
      assert.deepEqual(outside, videos.map((v) => ({ url: v.video_files[1].link, by: 'relay' })).sort(byUrl));
    });

    await t.test('the preview shows each scene\'s own clip at the middle of the scene', async () => {
      for (const [i, { start, end }] of scenes.entries()) await previewAt(page, (start + end) / 2, SIX_SCENES[i][2]);
    });

    await t.test('Pexels saw one search per scene, with the user\'s key, and the key is written nowhere', async () => {
      const searches = stock.pexels.requests.map(({ path, query, authorization }) => ({ path, query, authorization }));
      const want = SIX_SCENES.map(([, words]) => ({
        path: '/videos/search', query: { query: words, orientation: 'landscape', per_page: '25', size: 'medium' }, authorization: KEY,
      }));
      const byWords = (a, b) => a.query.query.localeCompare(b.query.query);
      assert.deepEqual(searches.sort(byWords), want.sort(byWords));
      const shellLog = await readFile(join(stock.shell.dataDir, 'sonavela.log'), 'utf8');
      assert.match(shellLog, /server on/, 'the shell wrote its log');
      assert.equal(shellLog.includes(KEY), false, 'the key is in the shell\'s log');
      assert.ok(consoleLines.every((line) => !line.includes(KEY)), 'the key is in the page console');
      assert.equal(await page.evaluate((key) => document.body.innerText.includes(key), KEY), false, 'the key is shown on the page');
    });

    await t.test('a fast export shows each scene\'s clip and decodes cleanly', async () => {
      await useExportWorld(page);
      const outcome = await page.evaluate(async () => {
        const { set, exportNow } = window.exportWorld;
        for (const [id, value] of Object.entries({ outRes: '720', fps: '30', renderRange: 'full' })) set(id, value);
        const { failure, status } = await exportNow();
        return { failure, status };
      });
      assert.equal(outcome.failure, null, outcome.status);
      const file = await saveLastVideo(page, join(out, 'stock.mp4'));
      const { kinds, video } = await probe(file);
      assert.deepEqual(kinds.sort(), ['audio', 'video']);
      assert.equal(video.codec, 'h264');
      assert.equal(await decodeErrors(file), '');
      const shown = [];
      for (const { start, end } of scenes) shown.push(await exportedColourAt(file, (start + end) / 2));
      assert.deepEqual(shown, SIX_SCENES.map(([, , colour]) => colour));
    });

    await t.test('the same words are searched once per video shape', async () => {
      const [, words] = SIX_SCENES[0];
      const search = (w) => page.evaluate(async (w) => (await window.stock.pexelsSearch(w)).map((v) => v.id), w);
      const before = stock.pexels.requests.length;
      assert.deepEqual(await search(words), [101]);
      // An empty answer is kept too.
      assert.deepEqual(await search('nothing here'), []);
      assert.deepEqual(await search('nothing here'), []);
      assert.deepEqual(stock.pexels.searched().slice(before), ['nothing here']);

      await page.evaluate(() => window.stock.change('aspect', '9:16'));
      assert.deepEqual(await search(words), [101]);
      assert.equal(stock.pexels.requests.length, before + 2);
      assert.deepEqual(stock.pexels.requests.at(-1).query, { query: words, orientation: 'portrait', per_page: '25', size: 'medium' });
      // A change of shape forgets every earlier search, also the ones made for the shape chosen again.
      await page.evaluate(() => window.stock.change('aspect', '16:9'));
      assert.deepEqual(await search(words), [101]);
      assert.equal(stock.pexels.requests.length, before + 3);
      assert.equal(stock.pexels.requests.at(-1).query.orientation, 'landscape');
    });
  });
});

// Makes a stock clip for each listed scene in turn; each gives the Pexels id taken or its failure.
const takeClips = (page, indexes) => page.evaluate(async (indexes) => {
  const { S, makeStockClip } = window.stock;
  const taken = [];
  for (const i of indexes) taken.push(await makeStockClip(S.scenes[i]).then((item) => item.pexelsId, (error) => error.message));
  return taken;
}, indexes);

// How often the outside world was asked for any of these addresses.
const asksFor = (addresses) => stock.world.asked.filter(({ url }) => addresses.includes(url)).length;

test('which Pexels videos a scene takes', async (t) => {
  await stock.open(t, async (page) => {
    await useStockPage(page);
    await saveKey(page);
    await page.evaluate(() => window.stock.scenes([
      'Volcanoes with lava.', 'Penguins on a glacier.', 'Penguins on a glacier.', 'Penguins on a glacier.',
      'Tornadoes over farmland.', 'Tornadoes over farmland.',
    ]));
    stock.pexels.answer('volcanoes lava', { videos: [
      stock.video({ id: 201, colour: 'red', files: 'webm' }),
      stock.video({ id: 202, colour: 'lime', files: 'none' }),
      stock.video({ id: 203, colour: 'orange' }),
    ] });
    const failing = stock.video({ id: 211, colour: 'blue', clip: 'missing', poster: 'missing' });
    stock.pexels.answer('penguins glacier', { videos: [failing, stock.video({ id: 212, colour: 'white' }), stock.video({ id: 213, colour: 'red' })] });
    stock.pexels.answer('tornadoes farmland', { videos: [stock.video({ id: 221, colour: 'blue' }), stock.video({ id: 222, colour: 'lime' })] });
    const failingAddresses = [failing.image, ...failing.video_files.map((f) => f.link)];

    await t.test('a video without an MP4 file is passed over and stays free', async () => {
      assert.deepEqual(await takeClips(page, [0]), [203]);
      assert.deepEqual((await poolNow(page)).used, [203]);
    });

    await t.test('a video whose file fails is taken for good, until the pool is emptied', async () => {
      assert.deepEqual(await takeClips(page, [1]), [212]);
      assert.deepEqual((await poolNow(page)).used, [203, 211, 212]);
      const asked = asksFor(failingAddresses);
      assert.ok(asked > 0, 'the failing file was tried');
      assert.deepEqual(await takeClips(page, [2]), [213]);
      assert.equal(asksFor(failingAddresses), asked, 'the failing video was tried again');
      assert.deepEqual(stock.pexels.searched().filter((w) => w === 'penguins glacier').length, 1);

      await page.click('#clearPool');
      assert.deepEqual(await poolNow(page), { items: [], scenes: Array(6).fill({ itemId: null, locked: false }), used: [] });
      assert.deepEqual(await takeClips(page, [3]), [212]);
      assert.ok(asksFor(failingAddresses) > asked, 'after emptying the pool the failing video is tried again');
      assert.deepEqual(stock.pexels.searched().filter((w) => w === 'penguins glacier').length, 2);
    });

    await t.test('two scenes with the same words, fetched at once, get different videos', async () => {
      const counts = await page.evaluate(async () => {
        const { S, fetchStock } = window.stock;
        return fetchStock(null, [S.scenes[4], S.scenes[5]]);
      });
      assert.deepEqual(counts, { ok: 2, failed: 0, lastErr: '' });
      const { items, scenes } = await poolNow(page);
      const shown = scenes.slice(4).map(({ itemId, locked }) => ({ locked, pexelsId: items.find((it) => it.id === itemId)?.pexelsId }));
      assert.deepEqual(shown.sort((a, b) => a.pexelsId - b.pexelsId), [{ locked: true, pexelsId: 221 }, { locked: true, pexelsId: 222 }]);
    });
  });
});

test('stills, failed searches and scenes without stock', async (t) => {
  await stock.open(t, async (page) => {
    await useStockPage(page);
    await saveKey(page);
    const fetchFor = (indexes) => page.evaluate(async (indexes) => {
      const { S, fetchStock } = window.stock;
      return fetchStock(null, indexes.map((i) => S.scenes[i]));
    }, indexes);

    await t.test('a clip link that answers a web page gives the video\'s poster as a still', async () => {
      await page.evaluate(() => window.stock.scenes(['The lighthouse and the harbour boats.', 'A submarine with dolphins by the coral.']));
      stock.pexels.answer('lighthouse harbour boats', { videos: [stock.video({ id: 301, colour: 'red' })] });
      const still = stock.video({ id: 302, colour: 'lime', clip: 'web page' });
      stock.pexels.answer('submarine dolphins coral', { videos: [still] });
      assert.deepEqual(await fetchFor([0]), { ok: 1, failed: 0, lastErr: '' });
      assert.deepEqual(await fetchFor([1]), { ok: 1, failed: 0, lastErr: '' });
      const { items } = await poolNow(page);
      assert.deepEqual(items.map(({ kind, route, tag, pexelsId }) => ({ kind, route, tag, pexelsId })), [
        { kind: 'video', route: 'Pexels stock video', tag: 'VIDEO', pexelsId: 301 },
        { kind: 'image', route: 'Pexels still', tag: 'IMG', pexelsId: 302 },
      ]);
      assert.equal(items[1].fileUrl, still.video_files[1].link);
      assert.equal(items[1].dur, 6);
      assert.deepEqual(await statusOf(page, 'poolStatus'), {
        text: '2 clips ready (1 via Pexels stock video, 1 via Pexels still). 1 of them are still pictures because the moving clip was blocked — they will show as a slow zoom. Every scene has its own clip — nothing repeats.',
        kind: 'warn',
      });
      assert.deepEqual(await statusOf(page, 'aiStatus'), { text: '1 stock clip found.', kind: 'ok' });
      assert.deepEqual(await shotRoutes(page), ['Pexels stock video', 'still · Pexels still']);
    });

    const failures = [
      ['a web page with status 200', { ...WEB_PAGE }, 'Pexels answered 200'],
      ['an error status with a message', { status: 429, body: '{"error":"Rate limit reached. Try again later."}' }, 'Rate limit reached. Try again later.'],
      ['an error status without a body', { status: 500, body: '' }, 'Pexels answered 500'],
    ];
    for (const [name, answer, message] of failures) {
      await t.test(`a search answered with ${name} fails with "${message}" and is asked again next time`, async () => {
        const words = `failing ${answer.status ?? 200}`;
        stock.pexels.answer(words, answer);
        for (let k = 0; k < 2; k++) {
          const got = await page.evaluate((w) => window.stock.pexelsSearch(w).then(() => 'found', (error) => error.message), words);
          assert.equal(got, message);
        }
        assert.deepEqual(stock.pexels.searched().filter((w) => w === words), [words, words]);
      });
    }

    await t.test('without a key the relay\'s own words come back and Pexels is not asked', async () => {
      await saveKey(page, '   ');
      const before = stock.pexels.requests.length;
      const got = await page.evaluate(() => window.stock.pexelsSearch('lighthouse at night').then(() => 'found', (error) => error.message));
      assert.equal(got, 'No Pexels key yet. Paste your free Pexels key in the Studio Stock panel.');
      assert.equal(stock.pexels.requests.length, before);
      await saveKey(page);
    });

    await t.test('when no scene finds a stock clip, a stock problem is reported', async () => {
      await page.evaluate(() => window.stock.scenes(['Penguins on a glacier.', 'Volcanoes with lava.']));
      const counts = await fetchFor([0, 1]);
      assert.equal(counts.ok, 0);
      assert.equal(counts.failed, 2);
      assert.match(counts.lastErr, /^no usable stock clip for "(penguins glacier|volcanoes lava)"$/);
      assert.deepEqual(await statusOf(page, 'aiStatus'), {
        text: '0 stock clips found. 2 scenes had no stock match — AI pictures will fill those.', kind: 'warn',
      });
      const problems = await page.evaluate(() => window.stock.PROBLEMS.filter((p) => p.kind === 'stock').map(({ title, detail }) => ({ title, detail })));
      assert.deepEqual(problems, [{ title: 'No stock video could be found for 2 scenes', detail: counts.lastErr }]);
    });
  });
});

test('with stock chosen but no key saved, the stock stage is skipped without a word', async (t) => {
  await stock.open(t, async (page, log) => {
    await useStockPage(page);
    stock.pexels.answer('lighthouse harbour boats', { videos: [stock.video({ id: 401, colour: 'red' })] });
    await page.evaluate(() => {
      const { scenes, change } = window.stock;
      scenes(['The lighthouse and the harbour boats.']);
      change('footageSrc', 'stock');
      // Every text the status line shows, however quickly the next one replaces it.
      const line = document.getElementById('aiStatus');
      window.aiTexts = [];
      new MutationObserver(() => window.aiTexts.push(line.textContent)).observe(line, { childList: true, characterData: true, subtree: true });
    });
    await makeFootage(page);
    assert.deepEqual(stock.pexels.requests, []);
    assert.equal(log.requests.some((url) => new URL(url).pathname === '/pexels'), false, 'the page asked for a search');
    const aiTexts = await page.evaluate(() => window.aiTexts);
    assert.ok(aiTexts.length > 0, 'the AI pictures were tried');
    assert.deepEqual(aiTexts.filter((text) => /stock/i.test(text)), []);
    const ai = await statusOf(page, 'aiStatus');
    assert.match(ai.text, /^0 AI pictures made, each one for its own scene/);
    assert.equal(ai.kind, 'bad');
    const pool = await statusOf(page, 'poolStatus');
    assert.match(pool.text, /^No AI footage could be made\./);
    assert.equal(pool.kind, 'bad');
    const kinds = await page.evaluate(() => window.stock.PROBLEMS.map((p) => p.kind));
    assert.equal(kinds.includes('stock'), false);
  });
});

// The grid's tiles as a user sees them.
const tilesNow = (page) => page.evaluate(() => [...document.getElementById('poolGrid').children].map((tile) => {
  const badge = tile.querySelector('.poolBadge');
  const caption = tile.querySelector('.poolCap');
  const remove = tile.querySelector('button');
  const thumb = tile.querySelector('img')?.getAttribute('src') ?? '';
  return {
    badge: badge.textContent,
    ground: getComputedStyle(badge).backgroundColor,
    caption: caption.textContent,
    tooltip: caption.title,
    thumb: thumb.startsWith('data:image/jpeg') ? 'poster' : thumb,
    remove: [remove.textContent, remove.title],
    markup: tile.querySelector('b, i') !== null,
  };
}));

const removeTile = (page, k) => page.locator('#poolGrid button[title="Remove this clip"]').nth(k).click();

const loads = (page, url) => page.evaluate((url) => fetch(url).then(() => 'loads', () => 'fails'), url);

test('the pool grid: tiles, removing one, clearing all', async (t) => {
  await stock.open(t, async (page) => {
    await useStockPage(page);
    await saveKey(page);
    await page.evaluate(() => window.stock.scenes(['The lighthouse and the harbour boats.', 'A submarine with dolphins by the coral.']));
    stock.pexels.answer('lighthouse harbour boats', { videos: [stock.video({ id: 501, colour: 'red' })] });
    stock.pexels.answer('submarine dolphins coral', { videos: [stock.video({ id: 502, colour: 'lime', clip: 'web page' })] });
    // One stock clip, one stock still, then the user's own picture and clip.
    const own = await page.evaluate(async () => {
      const { S, fetchStock, addLocalFile, updatePoolStatus } = window.stock;
      await fetchStock(null, [S.scenes[0]]);
      await fetchStock(null, [S.scenes[1]]);
      const ownFile = async (file, name, type) => addLocalFile(new File([await (await fetch(`/files/${file}`)).blob()], name, { type }));
      const picture = await ownFile('blue.jpg', '<b>x</b>.jpg', 'image/jpeg');
      const clip = await ownFile('yellow.mp4', 'holiday.mp4', 'video/mp4');
      updatePoolStatus();
      return { picture: { id: picture.id, url: picture.thumb }, clip: { id: clip.id } };
    });

    await t.test('one tile per item, with its badge, caption and remove button', async () => {
      const tiles = await tilesNow(page);
      const remove = ['×', 'Remove this clip'];
      assert.deepEqual(tiles.map(({ ground, ...tile }) => tile), [
        { badge: 'stock video', caption: 'Scene 1 · the lighthouse and the harbour boats.', tooltip: 'Stock · lighthouse harbour boats — Pexels stock video', thumb: 'poster', remove, markup: false },
        { badge: 'stock photo', caption: 'Scene 2 · a submarine with dolphins by the coral.', tooltip: 'Stock · submarine dolphins coral — Pexels still', thumb: 'poster', remove, markup: false },
        { badge: 'photo', caption: '<b>x</b>.jpg', tooltip: '<b>x</b>.jpg — your file', thumb: own.picture.url, remove, markup: false },
        { badge: 'video', caption: 'holiday.mp4', tooltip: 'holiday.mp4 — your file', thumb: 'poster', remove, markup: false },
      ]);
      // Stills, the stock one and the user's, stand apart from moving footage.
      const [clip, still, picture, video] = tiles.map(({ ground }) => ground);
      assert.equal(still, picture);
      assert.equal(clip, video);
      assert.notEqual(clip, still);
    });

    await t.test('while a video renders, neither × nor "Clear all footage" does anything', async () => {
      await page.evaluate(() => { window.S.rendering = true; });
      await removeTile(page, 0);
      assert.equal(await page.locator('#clearPool').textContent(), 'Clear all footage');
      await page.click('#clearPool');
      const during = await poolNow(page);
      await page.evaluate(() => { window.S.rendering = false; });
      assert.equal(during.items.length, 4);
      assert.equal((await tilesNow(page)).length, 4);
      assert.deepEqual(during.used, [501, 502]);
    });

    await t.test('× removes its item and the scene it was made for gets another', async () => {
      const before = await poolNow(page);
      const removed = before.scenes[0].itemId;
      await removeTile(page, 0);
      const afterClip = await poolNow(page);
      const ids = afterClip.items.map((item) => item.id);
      assert.equal(ids.includes(removed), false);
      assert.equal(afterClip.scenes[0].locked, false);
      assert.ok(ids.includes(afterClip.scenes[0].itemId), 'scene 1 shows an item of the pool again');
      assert.deepEqual(afterClip.scenes[1], before.scenes[1]);
      assert.equal((await tilesNow(page)).length, 3);

      assert.equal(await loads(page, own.picture.url), 'loads');
      const k = (await tilesNow(page)).findIndex((tile) => tile.badge === 'photo');
      await removeTile(page, k);
      const afterPicture = await poolNow(page);
      assert.deepEqual(afterPicture.items.map((item) => item.id).includes(own.picture.id), false);
      assert.ok(afterPicture.items.some((item) => item.id === afterPicture.scenes[0].itemId));
      assert.equal(await loads(page, own.picture.url), 'fails', 'the removed picture\'s address still loads');
    });

    await t.test('"Clear all footage" empties the pool and what the stock search remembers', async () => {
      const before = await page.evaluate(() => {
        const { S } = window.stock;
        S.scenes.forEach((scene) => Object.assign(scene, { visual: `a picture of scene ${scene.i}`, vary: 2 }));
        return { cached: S.searchCache.size, used: S.usedPexelsIds.size };
      });
      assert.deepEqual(before, { cached: 2, used: 2 });
      await page.click('#clearPool');
      const after = await page.evaluate(() => {
        const { S } = window.stock;
        return {
          pool: S.pool.length, cached: S.searchCache.size, used: S.usedPexelsIds.size,
          scenes: S.scenes.map(({ itemId, locked, visual, vary }) => ({ itemId, locked, visual: visual ?? null, vary })),
          tiles: document.getElementById('poolGrid').children.length,
        };
      });
      assert.deepEqual(after, { pool: 0, cached: 0, used: 0, scenes: Array(2).fill({ itemId: null, locked: false, visual: null, vary: 0 }), tiles: 0 });
      assert.deepEqual(await statusOf(page, 'poolStatus'), { text: 'No footage yet.', kind: '' });
      assert.deepEqual(await statusOf(page, 'poolWarn'), {
        text: 'There is no AI footage yet. Every scene will be black. Press “Make AI footage for all scenes”.', kind: 'bad',
      });
    });
  });
});
