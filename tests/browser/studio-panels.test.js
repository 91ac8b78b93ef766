// The Studio's side panels used with the real mouse: the rail, the cards that add layers, the
// transitions and filters, the bound controls, importing files, the stock search against a fake
// Pexels behind the real shell, the transition cards' pixels and the moving previews.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { mkdir } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { loadVoice, solidScenes } from './support/playback-project.js';
import { stockSuite } from './support/stock-world.js';

const stock = stockSuite();
// Only the stock test needs the page to have found its server; the others start at once.
const open = (t, run) => stock.suite.open(t, run, { studio: true });
const openWithServer = (t, run) => stock.open(t, run, { studio: true });
const SHOTS = resolve(import.meta.dirname, '..', '..', 'test-artifacts', 'studio-panels');

const RAIL = [
  ['media', 'Media', 'Your footage. Click a clip to put it in the scene at the playhead. “+” puts it on top as a picture-in-picture.'],
  ['stock', 'Stock', 'Free real video clips from Pexels. Click one to put it in the scene at the playhead.'],
  ['text', 'Text', 'Click a style to add text at the playhead. Double-click text on the picture to change the words.'],
  ['stickers', 'Stickers', 'Click to add at the playhead. They move by themselves.'],
  ['audio', 'Audio', 'Your voice, background music under it and a wave that moves with it.'],
  ['effects', 'Effects', 'They cover the whole video.'],
  ['trans', 'Transitions', 'Select a scene in the timeline (or click the diamond between two scenes) to set one cut — or use “All cuts”.'],
  ['filters', 'Filters', 'The current picture seen through each filter.'],
  ['adjust', 'Adjust', 'Colour for the whole video. Filters work on top.'],
  ['captions', 'Captions', 'Made from your voice. Click a line to jump there; double-click to change the words.'],
  ['presenter', 'Presenter', 'A photo of the speaker on top of the footage. It moves a little with the voice.'],
  ['niche', 'Templates', 'Each template is a full look: picture style, captions, colours, transitions, wave and stickers for that kind of channel.'],
];

async function shot(page, name) {
  await mkdir(SHOTS, { recursive: true });
  await page.screenshot({ path: join(SHOTS, `${name}.png`) });
}

// The voice, a red and a blue scene, the playhead in a gap-free spot (1 s, scene 1), nothing selected.
async function project(page) {
  await loadVoice(page, join(stock.suite.dir, 'speech.wav'));
  await solidScenes(page);
  await page.evaluate(async () => {
    const { S } = await import('/core/state.js');
    const { setCaptionText } = await import('/voice/caption-text.js');
    const { seekPreview } = await import('/playback/seek.js');
    const { edRefresh } = await import('/studio/window.js');
    const { edForgetHistory } = await import('/studio/undo-stacks.js');
    const cap = (start, end, words) => {
      const c = { text: '', words: [], start, end, showEnd: end };
      setCaptionText(c, words);
      return c;
    };
    S.captions = [cap(0, 1.2, 'First line here'), cap(1.2, 2.4, 'Second line')];
    S.scenes.forEach((s) => Object.assign(s, { tr: null, grade: null, locked: false, text: 'sunset', term: 'sunset' }));
    seekPreview(1);
    edForgetHistory();
    edRefresh(true);
  });
  await closeStartScreen(page);
}

// A Studio opened without scenes starts on the new-video screen.
const closeStartScreen = (page) => page.evaluate(async () => (await import('/studio/start-screen.js')).edShowStart(false));

const tab = (page, id) => page.click(`#edRail [data-tab="${id}"]`);
const state = (page, fn, arg) => page.evaluate(fn, arg);
const layers = (page) => page.evaluate(async () => {
  const { ED } = await import('/core/state.js');
  return ED.layers.map(({ _c, _ck, ...fields }) => fields);
});
const histLength = (page) => page.evaluate(async () => (await import('/core/state.js')).ED.hist.length);
const toast = (page, text) => page.waitForFunction((text) => {
  const el = document.getElementById('edToast');
  return !el.hidden && el.textContent === text;
}, text);
// Waits for n display frames: the frame loop runs once in each.
const frames = (page, n) => page.evaluate((n) => new Promise((done) => {
  let left = n;
  const step = () => (--left > 0 ? requestAnimationFrame(step) : done());
  requestAnimationFrame(step);
}), n);
const cardPixels = (page, id) => page.evaluate((id) => {
  const canvas = document.querySelector(`#edPanel canvas[data-card="${id}"]`);
  return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data).join(',');
}, id);

test('each rail button opens its panel with its title and note; only three panels move', async (t) => {
  await open(t, async (page) => {
    await closeStartScreen(page);
    for (const [id, label, note] of RAIL) {
      await tab(page, id);
      assert.equal(await page.getAttribute(`#edRail [data-tab="${id}"]`, 'title'), label);
      assert.equal(await page.textContent('#edPanel .edPanelTitle'), label);
      assert.equal(await page.textContent('#edPanel .edPanelNote'), note, id);
      assert.deepEqual(await page.$$eval('#edRail .on', (els) => els.map((e) => e.dataset.tab)), [id]);
    }
    // The stickers' cards move by themselves; so do the transitions'.
    for (const [id, card] of [['stickers', 's-subscribe'], ['trans', 'r-wipe']]) {
      await tab(page, id);
      const first = await cardPixels(page, card);
      await page.waitForFunction(({ card, first }) => {
        const canvas = document.querySelector(`#edPanel canvas[data-card="${card}"]`);
        return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data).join(',') !== first;
      }, { card, first }, { timeout: 5000 });
    }
    // Another panel: the transition card left behind is drawn no more, nor are the text cards redrawn.
    await page.evaluate(() => { window.leftCard = document.querySelector('#edPanel canvas[data-card="r-wipe"]'); });
    await tab(page, 'text');
    const left = () => page.evaluate(() => Array.from(window.leftCard.getContext('2d').getImageData(0, 0, 192, 108).data).join(','));
    const [before, textBefore] = [await left(), await cardPixels(page, 't-title')];
    await frames(page, 20);
    assert.equal(await left(), before, 'the transitions panel kept moving after it was left');
    assert.equal(await cardPixels(page, 't-title'), textBefore);
  });
});

test('text, sticker, emoji and wave cards add their layers in wide and tall frames, one undo step each', async (t) => {
  await open(t, async (page) => {
    await project(page);
    await tab(page, 'text');
    await page.click('#edPanel [data-act="text"][data-arg="title"]');
    let [L] = await layers(page);
    assert.deepEqual([L.type, L.style, L.text, L.x, L.y, L.w, L.name], ['text', 'title', 'Your text here', 0.5, 0.3, 0.45, 'Bold title']);
    assert.equal(await histLength(page), 1);
    await page.keyboard.press('Control+z');
    assert.deepEqual(await layers(page), []);

    await tab(page, 'stickers');
    await page.click('#edPanel [data-act="sticker"][data-arg="subscribe"]');
    await page.click('#edPanel .edEmoji >> nth=0');
    const [sticker, emoji] = await layers(page);
    const length = await state(page, () => window.S.duration);
    assert.deepEqual([sticker.kind, sticker.y, sticker.w, sticker.start, sticker.end], ['subscribe', 0.16, 0.32, 1, Math.min(6, length)]);
    assert.deepEqual([emoji.emoji, emoji.y, emoji.w, emoji.end, emoji.name], ['🙏', 0.3, 0.1, 4, 'Emoji']);

    // A tall frame: wider layers.
    await page.selectOption('#edAspect', '9:16');
    await tab(page, 'text');
    await page.click('#edPanel [data-act="text"][data-arg="lower"]');
    L = (await layers(page)).at(-1);
    assert.deepEqual([L.text, L.y, L.w], ['Your name\nWhat you do', 0.8, 0.8]);
    await tab(page, 'audio');
    await page.click('#edPanel [data-act="wave"][data-arg="bars"]');
    const wave = (await layers(page)).at(-1);
    assert.deepEqual([wave.type, wave.y, wave.w, wave.start, wave.color], ['wave', 0.92, 0.8, 0, '#22d3ee']);
    // With the wave selected, a wave card changes it rather than adding one.
    const count = (await layers(page)).length;
    await page.click('#edPanel [data-act="wave"][data-arg="circle"]');
    const after = await layers(page);
    assert.equal(after.length, count);
    assert.equal(after.at(-1).style, 'circle');
    await shot(page, 'audio-tall');
  });
});

test('transitions: one cut, All cuts before any pick, and Mixed from the niche’s pack', async (t) => {
  await open(t, async (page) => {
    await project(page);
    await tab(page, 'trans');
    await page.click('#edPanel [data-act="allCuts"]');
    await toast(page, 'All cuts: Dissolve');
    assert.deepEqual(await state(page, () => window.S.scenes.map((s) => s.tr)), ['fade', 'fade']);
    // No scene selected: the pick is remembered only.
    await page.click('#edPanel [data-act="trans"][data-arg="wipe"]');
    await toast(page, 'Select a scene (or press “All cuts”)');
    await page.evaluate(async () => (await import('/studio/selection.js')).edSelect({ kind: 'scene', i: 0 }));
    await page.click('#edPanel [data-act="trans"][data-arg="circle"]');
    await toast(page, 'Transition set');
    assert.equal(await state(page, () => window.S.scenes[0].tr), 'circle');
    assert.equal(await page.textContent('#edPanel .edPanelNote'), 'Click one for the cut after scene 1.');
    assert.equal(await page.getAttribute('#edPanel [data-act="trans"][data-arg="circle"]', 'class'), 'edCard on');
    await page.click('#edPanel [data-act="mixed"]');
    await toast(page, 'Mixed transitions');
    const want = await page.evaluate(async () => {
      const { editPack, packTransition } = await import('/editpacks/packs.js');
      return window.S.scenes.map((s, i) => packTransition(editPack(document.getElementById('niche').value), i));
    });
    assert.deepEqual(await state(page, () => window.S.scenes.map((s) => s.tr)), want);
    await page.keyboard.press('Control+z');
    assert.equal(await state(page, () => window.S.scenes[0].tr), 'circle');
    // The panel shows the project as the undo left it.
    assert.equal(await page.getAttribute('#edPanel [data-act="trans"][data-arg="circle"]', 'class'), 'edCard on');
    await page.keyboard.press('Control+z');
    assert.equal(await page.getAttribute('#edPanel [data-act="trans"][data-arg="circle"]', 'class'), 'edCard');
    await shot(page, 'transitions');
  });
});

test('a dragged colour slider is one undo step; filters set the grade through the classic control, or one scene’s own', async (t) => {
  await open(t, async (page) => {
    await project(page);
    await page.evaluate(() => {
      window.gradeEvents = [];
      document.getElementById('grade').addEventListener('change', (e) => window.gradeEvents.push(e.target.value));
    });
    await tab(page, 'adjust');
    const hist = await histLength(page);
    const slider = await page.locator('#edPanel input[data-bind="ccBright"]').boundingBox();
    const y = slider.y + slider.height / 2;
    await page.mouse.move(slider.x + slider.width / 2, y);
    await page.mouse.down();
    for (let k = 1; k <= 8; k++) await page.mouse.move(slider.x + slider.width / 2 + k * 8, y);
    await page.mouse.up();
    const bright = await page.inputValue('#ccBright');
    assert.ok(Number(bright) > 100, bright);
    assert.equal(await page.textContent('#ccBrightLbl'), bright);
    assert.equal(await page.evaluate(() => localStorage.getItem('sonavela.ccBright')), bright);
    assert.equal(await histLength(page), hist + 1);
    await page.keyboard.press('Control+z');
    assert.equal(await page.inputValue('#ccBright'), '100');
    await page.keyboard.press('Control+y');
    assert.equal(await page.inputValue('#ccBright'), bright);
    await page.click('#edPanel [data-act="resetColour"]');
    assert.equal(await page.inputValue('#ccBright'), '100');
    assert.equal(await page.evaluate(() => localStorage.getItem('sonavela.ccBright')), null);
    await shot(page, 'adjust');
    await tab(page, 'filters');
    // The "Original" card is the picture as it is; "Noir" is grey.
    const cards = await page.evaluate(async () => {
      const { edSnapshot } = await import('/studio/panels/cards.js');
      const read = (c) => c.getContext('2d').getImageData(96, 54, 1, 1).data;
      const plain = read(edSnapshot());
      const none = read(document.querySelector('canvas[data-card="g-none"]'));
      const noir = read(document.querySelector('canvas[data-card="g-noir"]'));
      return { plain: [...plain], none: [...none], noir: [...noir] };
    });
    assert.deepEqual(cards.none, cards.plain);
    assert.ok(cards.plain[0] > 150 && cards.plain[1] < 50 && cards.plain[2] < 50, `the picture is red: ${cards.plain}`);
    assert.ok(Math.abs(cards.noir[0] - cards.noir[1]) < 4 && Math.abs(cards.noir[1] - cards.noir[2]) < 4, `noir is grey: ${cards.noir}`);

    await page.click('#edPanel [data-act="filter"][data-arg="noir"]');
    assert.equal(await page.inputValue('#grade'), 'noir');
    assert.deepEqual(await state(page, () => window.gradeEvents), ['noir']);
    assert.equal(await page.getAttribute('#edPanel [data-act="filter"][data-arg="noir"]', 'class'), 'edCard on');
    // Scene scope picks the scene at the playhead; "Original" is kept for that scene.
    await page.click('#edPanel [data-act="scope"][data-arg="one"]');
    assert.equal(await page.textContent('#edPanel [data-act="scope"][data-arg="one"]'), 'Scene 1 only');
    await page.click('#edPanel [data-act="filter"][data-arg="none"]');
    assert.deepEqual(await state(page, () => window.S.scenes.map((s) => s.grade)), ['none', null]);
    assert.equal(await page.inputValue('#grade'), 'noir');
    // Whole video again clears the scenes' own filters.
    await page.click('#edPanel [data-act="scope"][data-arg="all"]');
    await page.click('#edPanel [data-act="filter"][data-arg="vivid"]');
    assert.deepEqual(await state(page, () => window.S.scenes.map((s) => s.grade)), [null, null]);
    await shot(page, 'filters');
  });
});

test('importing files: pictures into the pool, the first into the selected scene, broken ones skipped, names as text', async (t) => {
  await open(t, async (page) => {
    await project(page);
    await tab(page, 'media');
    await page.evaluate(async () => (await import('/studio/selection.js')).edSelect({ kind: 'scene', i: 1 }));
    const red = join(stock.suite.dir, 'red.jpg');
    const odd = '<img src=x onerror=alert(1)>.png';
    await page.click('#edPanel [data-act="import"]');
    await page.setInputFiles('#edMediaIn', [
      { name: 'red.jpg', mimeType: 'image/jpeg', buffer: readFileSync(red) },
      { name: odd, mimeType: 'image/png', buffer: Buffer.from(await page.evaluate(async () => {
        const c = Object.assign(document.createElement('canvas'), { width: 8, height: 8 });
        return [...new Uint8Array(await (await new Promise((r) => c.toBlob(r))).arrayBuffer())];
      })) },
      { name: 'broken.png', mimeType: 'image/png', buffer: Buffer.from('not a picture') },
    ]);
    await toast(page, 'Scene 2 now uses red.jpg');
    const pool = await state(page, () => window.S.pool.filter((p) => p.source === 'local').map((p) => p.label));
    assert.deepEqual(pool, ['red.jpg', odd]);
    assert.equal(await state(page, () => window.S.scenes[1].itemId), await state(page, () => window.S.pool.find((p) => p.label === 'red.jpg').id));
    assert.equal(await page.inputValue('#edMediaIn'), '');
    assert.equal(await page.locator('#edPanel .edCardName', { hasText: odd }).count(), 1);
    assert.equal(await page.locator('#edPanel img[src="x"]').count(), 0);
    // The same file again, nothing selected: only into the pool.
    await page.evaluate(async () => (await import('/studio/selection.js')).edSelect(null));
    await page.click('#edPanel [data-act="import"]');
    await page.setInputFiles('#edMediaIn', red);
    await toast(page, '1 file(s) imported');
    await shot(page, 'media');
  });
});

test('stock: a short key is refused, a search shows its results, a chosen clip goes into the scene', async (t) => {
  await openWithServer(t, async (page) => {
    await project(page);
    stock.pexels.answer('sunset', { videos: [stock.video({ id: 11, colour: 'lime' }), stock.video({ id: 12, colour: 'blue', clip: 'missing', poster: 'missing' })] });
    await tab(page, 'stock');
    await page.fill('#edPexelsKey', 'k'.repeat(19));
    await page.click('#edPanel [data-act="saveKey"]');
    await toast(page, 'That does not look like a Pexels key');
    await page.fill('#edPexelsKey', ` ${'k'.repeat(20)} `);
    await page.click('#edPanel [data-act="saveKey"]');
    await toast(page, 'Pexels key saved');
    assert.equal(await page.inputValue('#edStockQ'), 'sunset');
    await page.press('#edStockQ', 'Enter');
    await page.waitForSelector('#edStockRes .edCard >> nth=1');
    assert.deepEqual(await page.$$eval('#edStockRes .edCardName', (els) => els.map((e) => e.textContent)), ['Maker 11', 'Maker 12']);
    // A clip that cannot be loaded is not marked used.
    await page.click('#edStockRes [data-arg="12"]');
    await page.waitForFunction(() => document.getElementById('edBusyNote').hidden && !document.getElementById('edToast').hidden
      && document.getElementById('edToast').textContent !== 'Pexels key saved');
    assert.equal(await state(page, () => window.S.usedPexelsIds.has(12)), false);
    await page.click('#edStockRes [data-arg="11"]');
    await toast(page, 'Scene 1 now uses this clip');
    assert.equal(await state(page, () => window.S.pool.at(-1).label), 'Stock · sunset');
    assert.equal(await state(page, () => window.S.scenes[0].itemId === window.S.pool.at(-1).id), true);
    await page.waitForSelector('#edStockRes [data-arg="11"] .edUsed');
    assert.equal(await page.locator('#edStockRes [data-arg="12"] .edUsed').count(), 0);
    await shot(page, 'stock');
  });
});

test('transition cards: A before, B after; wipe, circle and flash halfway', async (t) => {
  await open(t, async (page) => {
    const seen = await page.evaluate(async () => {
      const { miniTransition } = await import('/studio/panels/mini-transition.js');
      const { TRANSITIONS } = await import('/transitions/table.js');
      const canvas = Object.assign(document.createElement('canvas'), { width: 192, height: 108 });
      const ctx = canvas.getContext('2d');
      // Orange-ish (A) or blue-ish (B) at a pixel away from the letters.
      const at = (x, y) => {
        const [r, , b] = ctx.getImageData(x, y, 1, 1).data;
        if (r > 200 && b > 200) return 'white';
        return r > b ? 'A' : 'B';
      };
      const ends = TRANSITIONS.map(({ id }) => {
        miniTransition(ctx, id, 0, 192, 108);
        const start = at(20, 20);
        miniTransition(ctx, id, 1, 192, 108);
        return [id, start, at(20, 20)];
      });
      miniTransition(ctx, 'wipe', 0.5, 192, 108);
      const wipe = [at(20, 54), at(172, 54)];
      miniTransition(ctx, 'circle', 0.5, 192, 108);
      const circle = [at(60, 54), at(2, 2), at(189, 105)];
      miniTransition(ctx, 'flash', 0.5, 192, 108);
      return { ends, wipe, circle, flash: at(20, 20) };
    });
    for (const [id, start, end] of seen.ends) assert.deepEqual([start, end], ['A', 'B'], id);
    assert.deepEqual(seen.wipe, ['B', 'A']);
    assert.deepEqual(seen.circle, ['B', 'A', 'A']);
    assert.equal(seen.flash, 'white');
  });
});

test('caption lines: a click jumps there, a double-click retypes (Enter keeps, Escape drops); templates', async (t) => {
  await open(t, async (page) => {
    await project(page);
    await tab(page, 'captions');
    const lines = page.locator('#edPanel .edCapLine');
    assert.deepEqual(await lines.locator('.edCapText').allTextContents(), ['First line here', 'Second line']);
    await lines.nth(1).click();
    assert.ok(Math.abs(await state(page, () => window.S.scrubT) - 1.25) < 1e-9);
    assert.deepEqual(await state(page, async () => (await import('/core/state.js')).ED.sel), { kind: 'cap', ci: 1 });
    const hist = await histLength(page);
    await lines.nth(1).dblclick();
    await page.fill('#edPanel .edCapField', 'Second words changed');
    await page.keyboard.press('Enter');
    assert.equal(await state(page, () => window.S.captions[1].text), 'Second words changed');
    assert.equal(await histLength(page), hist + 1);
    await lines.nth(0).dblclick();
    await page.fill('#edPanel .edCapField', 'never kept');
    await page.keyboard.press('Escape');
    assert.equal(await state(page, () => window.S.captions[0].text), 'First line here');
    assert.equal(await page.locator('#edPanel .edCapField').count(), 0);
    await page.keyboard.press('Control+z');
    assert.equal(await state(page, () => window.S.captions[1].text), 'Second line');

    await page.click('#edPanel [data-act="template"][data-arg="neon"]');
    assert.equal(await page.inputValue('#template'), 'neon');
    assert.equal(await page.getAttribute('#edPanel [data-act="template"][data-arg="neon"]', 'class'), 'edCard on');
    await page.uncheck('#edCapShow');
    assert.equal(await state(page, async () => (await import('/core/state.js')).ED.capOff), true);
    await shot(page, 'captions');
  });
});

test('presenter: a photo with transparent parts comes in cut out; Remove takes it away; a niche is a full look', async (t) => {
  await open(t, async (page) => {
    await project(page);
    await tab(page, 'presenter');
    assert.equal(await page.textContent('#edPanel [data-act="presPhoto"]'), 'Add presenter photo');
    const png = Buffer.from(await page.evaluate(async () => {
      const c = Object.assign(document.createElement('canvas'), { width: 40, height: 60 });
      const ctx = c.getContext('2d');
      ctx.fillStyle = '#2255cc';
      ctx.beginPath();
      ctx.ellipse(20, 30, 14, 26, 0, 0, 2 * Math.PI);
      ctx.fill();
      return [...new Uint8Array(await (await new Promise((r) => c.toBlob(r))).arrayBuffer())];
    }));
    await page.setInputFiles('#edPresIn', { name: 'me.png', mimeType: 'image/png', buffer: png });
    await page.waitForSelector('#edPanel [data-act="presRemove"]');
    assert.equal(await page.inputValue('#edPresIn'), '');
    const [P] = (await layers(page)).filter((L) => L.type === 'presenter');
    assert.deepEqual([P.shape, P.start, P.name, P.row, P.anIn, P.anOut], ['cutout', 0, 'Presenter', 0, 'fade', 'none']);
    assert.equal(await page.textContent('#edPanel [data-act="presPhoto"]'), 'Change photo');
    assert.deepEqual(await page.$$eval('#edPanel [data-act="presPlace"]', (els) => els.map((e) => e.textContent)), ['Left', 'Right', 'Bottom centre', 'Small corner']);
    await page.click('#edPanel [data-act="presShape"][data-arg="circle"]');
    assert.equal((await layers(page)).find((L) => L.type === 'presenter').shape, 'circle');
    await shot(page, 'presenter');
    await page.click('#edPanel [data-act="presRemove"]');
    assert.deepEqual((await layers(page)).filter((L) => L.type === 'presenter'), []);
    await page.waitForSelector('#edPanel [data-act="presShow"]');
    await page.keyboard.press('Control+z');
    assert.equal((await layers(page)).filter((L) => L.type === 'presenter').length, 1);

    await tab(page, 'niche');
    await page.click('#edPanel [data-act="niche"][data-arg="finance"]');
    await toast(page, 'Template look applied');
    assert.equal(await page.inputValue('#niche'), 'finance');
    assert.equal(await page.getAttribute('#edPanel [data-act="niche"][data-arg="finance"]', 'class'), 'edCard on');
    const want = await page.evaluate(async () => {
      const { editPack } = await import('/editpacks/packs.js');
      return editPack('finance').pres;
    });
    assert.equal((await layers(page)).find((L) => L.type === 'presenter').color, want);
    await shot(page, 'templates');

    // "Redo the auto edit": dismissed, nothing changes; accepted, the edit is the one undo step.
    const before = await layers(page);
    page.once('dialog', (dialog) => dialog.dismiss());
    await page.click('#edPanel [data-act="autoEdit"]');
    assert.deepEqual(await layers(page), before);
    page.once('dialog', (dialog) => dialog.accept());
    await page.click('#edPanel [data-act="autoEdit"]');
    await toast(page, 'Auto edit done');
    const edited = await layers(page);
    assert.ok(edited.some((L) => L.type === 'wave'), 'the template’s wave');
    assert.equal(await histLength(page), 1);
    await page.keyboard.press('Control+z');
    assert.deepEqual((await layers(page)).map((L) => L.id), before.map((L) => L.id));
  });
});

test('stock: an older search answering late is dropped; a slow download follows its scene when another is removed', async (t) => {
  await openWithServer(t, async (page) => {
    await project(page);
    stock.pexels.answer('sunset', { videos: [stock.video({ id: 21, colour: 'lime' })] });
    stock.pexels.answer('forest', { videos: [stock.video({ id: 22, colour: 'yellow' })] });
    await page.evaluate(() => localStorage.setItem('sonavela.pexelsKey', 'k'.repeat(20)));
    // The first search is held until the second has been shown.
    let releaseSearch;
    const searchHeld = new Promise((done) => { releaseSearch = done; });
    await page.route((url) => url.pathname.endsWith('/pexels') && url.searchParams.get('q') === 'sunset', async (route) => {
      await searchHeld;
      await route.continue();
    });
    await tab(page, 'stock');
    await page.fill('#edStockQ', 'sunset');
    await page.press('#edStockQ', 'Enter');
    await page.fill('#edStockQ', 'forest');
    await page.press('#edStockQ', 'Enter');
    await page.waitForSelector('#edStockRes [data-arg="22"]');
    const late = page.waitForResponse((r) => r.url().includes('q=sunset'));
    releaseSearch();
    await late;
    await frames(page, 3);
    assert.deepEqual(await page.$$eval('#edStockRes .edCardName', (els) => els.map((e) => e.textContent)), ['Maker 22']);
    assert.deepEqual(await state(page, async () => (await import('/core/state.js')).ED.stockRes.map((v) => v.id)), [22]);

    // The clip for scene 2 is held while scene 1 is removed: the clip still goes to that scene, now scene 1.
    let releaseClip;
    const clipHeld = new Promise((done) => { releaseClip = done; });
    let clipAsked;
    const clipSeen = new Promise((done) => { clipAsked = done; });
    await page.route((url) => url.href.includes('yellow.mp4'), async (route) => {
      clipAsked();
      await clipHeld;
      await route.continue();
    });
    await page.evaluate(async () => (await import('/studio/selection.js')).edSelect({ kind: 'scene', i: 1 }));
    const blue = await state(page, () => window.S.scenes[1].itemId);
    await page.click('#edStockRes [data-arg="22"]');
    await clipSeen;
    await page.evaluate(async () => (await import('/studio/selection.js')).edSelect({ kind: 'scene', i: 0 }));
    await page.keyboard.press('Delete');
    assert.equal(await state(page, () => window.S.scenes.length), 1);
    releaseClip();
    await toast(page, 'Scene 1 now uses this clip');
    const [scene] = await state(page, () => window.S.scenes.map((s) => ({ itemId: s.itemId, locked: s.locked })));
    assert.notEqual(scene.itemId, blue);
    assert.equal(scene.itemId, await state(page, () => window.S.pool.at(-1).id));
    assert.equal(scene.locked, true);
  });
});
