// The preview gallery in Chromium, drawn by the page's own modules on real canvases: each gallery
// button and its dialog, frame cards over the sample picture with and without scenes, what moves
// between two redraws (on an installed clock), choosing and closing, the drawn stand-ins, an
// unavailable sample database and renders overtaken by a tab switch or a close.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();

const BUTTONS = [
  ['See all niches', 'niche', 'Preview — Niches'],
  ['Picture styles', 'imgStyle', 'Preview — Picture styles'],
  ['See all styles', 'imgStyle', 'Preview — Picture styles'],
  ['Caption templates', 'template', 'Preview — Caption templates'],
  ['Colour grades', 'grade', 'Preview — Colour grades'],
  ['Noise', 'noiseType', 'Preview — Noise'],
  ['Retro effects', 'retro', 'Preview — Retro effects'],
  ['Atmosphere', 'atmos', 'Preview — Atmosphere'],
];
const TABS = ['Niches', 'Picture styles', 'Caption templates', 'Colour grades', 'Noise', 'Retro effects', 'Atmosphere'];
const FRAME_HINT = 'Each box shows your video at the current preview point with that option. Click one to use it.';
const SAMPLE_NOTE = ' (A sample picture is used until you have your own footage.)';

// The clock stands still until a test moves it, so every redraw is one the test asked for.
const stillClock = async (page) => {
  await page.clock.install();
  await page.clock.pauseAt(Date.now() + 5000);
};

// window.gal: the gallery's modules and state, and pixel readers over its cards.
async function setUp(page) {
  await page.waitForFunction(() => document.querySelector('[data-gal]'));
  await page.evaluate(async () => {
    const [gallery, { GAL }, { S }, moods, { templateById }] = await Promise.all(
      ['/gallery/gallery.js', '/gallery/gallery-state.js', '/core/state.js', '/gallery/mood-canvas.js', '/captions/templates.js'].map((p) => import(p)));
    const pixels = (canvas) => canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const hash = (canvas) => {
      let h = 2166136261;
      for (const v of pixels(canvas)) h = Math.imul(h ^ v, 16777619);
      return h >>> 0;
    };
    // Mean brightness and mean saturation (max − min channel) over the card's top two thirds,
    // away from the sample caption.
    const stats = (canvas) => {
      const data = pixels(canvas);
      const rows = Math.floor((2 * canvas.height) / 3);
      let light = 0;
      let sat = 0;
      for (let i = 0; i < rows * canvas.width * 4; i += 4) {
        light += (data[i] + data[i + 1] + data[i + 2]) / 3;
        sat += Math.max(data[i], data[i + 1], data[i + 2]) - Math.min(data[i], data[i + 1], data[i + 2]);
      }
      const n = rows * canvas.width;
      return { light: light / n, sat: sat / n };
    };
    const cards = () => [...document.querySelectorAll('#galGrid .galCard')];
    window.gal = { ...gallery, ...moods, GAL, S, templateById, pixels, hash, stats, cards };
  });
}

const cardValues = (page) => page.evaluate(() => window.gal.cards().map((card) => card.dataset.value));
const frameHashes = (page) => page.evaluate(() => window.gal.GAL.cards.map((card) => window.gal.hash(card.canvas)));

test('every gallery button opens its kind: title, tabs, hint, the samples button and one card per option', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    for (const [label, kind, title] of BUTTONS) {
      await page.getByRole('button', { name: label, exact: true }).click();
      await page.waitForFunction((title) => window.gal.cards().length > 0 && document.getElementById('galTitle').textContent === title, title);
      const seen = await page.evaluate((kind) => ({
        hidden: document.getElementById('galWrap').hidden,
        title: document.getElementById('galTitle').textContent,
        tabs: [...document.querySelectorAll('#galTabs button')].map((b) => [b.textContent, b.getAttribute('aria-pressed')]),
        hint: document.getElementById('galHint').textContent,
        samples: !document.getElementById('galSamples').hidden,
        values: window.gal.cards().map((c) => c.dataset.value),
        options: kind === 'niche' || kind === 'imgStyle' || kind === 'template' ? null : [...document.getElementById(kind).options].map((o) => o.value),
        inUse: window.gal.cards().filter((c) => c.querySelector('.galUse')?.textContent === 'in use').map((c) => c.dataset.value),
        value: document.getElementById(kind).value,
      }), kind);
      assert.equal(seen.hidden, false, label);
      assert.equal(seen.title, title);
      assert.deepEqual(seen.tabs.map(([name]) => name), TABS);
      assert.deepEqual(seen.tabs.filter(([, pressed]) => pressed === 'true').map(([name]) => name), [title.replace('Preview — ', '')]);
      const styled = kind === 'niche' || kind === 'imgStyle';
      assert.equal(seen.samples, styled, `${label}: samples button`);
      if (!styled) assert.equal(seen.hint, FRAME_HINT + SAMPLE_NOTE, label);
      if (seen.options) assert.deepEqual(seen.values, seen.options, label);
      assert.deepEqual(seen.inUse, seen.values.includes(seen.value) ? [seen.value] : [], `${label}: in use`);
      await page.keyboard.press('Escape');
    }
    // With footage in the pool the hint says nothing of the sample picture.
    const hint = await page.evaluate(async () => {
      const el = Object.assign(document.createElement('canvas'), { width: 64, height: 36 });
      window.gal.S.pool = [{ id: 1, kind: 'image', el, style: 'photo' }];
      await window.gal.openGallery('noiseType');
      return { hint: document.getElementById('galHint').textContent, base: window.gal.S.galleryBase };
    });
    assert.deepEqual(hint, { hint: FRAME_HINT, base: null });
  });
});

test('frame cards are 448 px wide in the frame\'s shape, and a style card shows its mood, name and button without a sample', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const sizes = await page.evaluate(async () => {
      const out = {};
      for (const aspect of ['16:9', '9:16', '1:1']) {
        document.getElementById('aspect').value = aspect;
        await window.gal.openGallery('atmos');
        out[aspect] = [...new Set(window.gal.GAL.cards.map(({ canvas }) => `${canvas.width}x${canvas.height}`))];
        window.gal.closeGallery();
      }
      return out;
    });
    assert.deepEqual(sizes, { '16:9': ['448x252'], '9:16': ['448x796'], '1:1': ['448x448'] });

    const styles = await page.evaluate(async () => {
      await window.gal.openGallery('imgStyle');
      const card = (value) => window.gal.cards().find((c) => c.dataset.value === value);
      const of = (value) => {
        const el = card(value);
        const canvas = el.querySelector('canvas');
        const px = (x, y) => [...canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)];
        return {
          size: `${canvas.width}x${canvas.height}`,
          button: el.querySelector('.galMake')?.textContent ?? null,
          name: el.querySelector('.galStyleName')?.textContent ?? null,
          // Far from the light spot and the middle, where the push moves the picture least.
          corner: px(8, 8),
        };
      };
      return { sacred: of('sacred'), cyberpunk: of('cyberpunk'), cartoon: of('cartoon') };
    });
    assert.deepEqual({ ...styles.sacred, corner: null }, { size: '400x225', button: 'Make a real sample', name: 'Catholic & spiritual warfare (sacred art)', corner: null });
    assert.equal(styles.cartoon.button, null, 'a built-in sample needs no button');
    assert.equal(styles.cartoon.name, null);
    // The mood gradient's first colour in the top left corner: #15171a for a style without a mood,
    // #12051f for cyberpunk.
    const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 14);
    assert.ok(near(styles.sacred.corner, [0x15, 0x17, 0x1a]), `sacred ${styles.sacred.corner}`);
    assert.ok(near(styles.cyberpunk.corner, [0x12, 0x05, 0x1f]), `cyberpunk ${styles.cyberpunk.corner}`);
    // The cartoon sample is yellow in that corner.
    assert.ok(styles.cartoon.corner[0] > 200 && styles.cartoon.corner[2] < 150, `cartoon ${styles.cartoon.corner}`);
  });
});

test('with an empty pool every frame card shows the sample picture with its option, scenes or not', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    for (const scenes of [[], [{ start: 0, end: 30, i: 0, itemId: 7 }, { start: 30, end: 60, i: 1, itemId: 8 }]]) {
      const seen = await page.evaluate(async (scenes) => {
        window.gal.S.scenes = scenes;
        await window.gal.openGallery('grade');
        const out = Object.fromEntries(window.gal.GAL.cards.map(({ canvas, value }) => [value, window.gal.stats(canvas)]));
        window.gal.closeGallery();
        return out;
      }, scenes);
      const label = `${scenes.length} scenes`;
      for (const [grade, { light }] of Object.entries(seen)) assert.ok(light > 45, `${label}, ${grade}: light ${light}`);
      assert.ok(seen.none.sat > 25, `${label}: the plain card has colour (${seen.none.sat})`);
      for (const grey of ['bw', 'noir']) assert.ok(seen[grey].sat < 3, `${label}: ${grey} is grey (${seen[grey].sat})`);
      assert.ok(seen.moody.sat < 0.7 * seen.none.sat, `${label}: moody takes colour out`);
      // Every grade changes the picture.
      for (const [grade, { light, sat }] of Object.entries(seen)) {
        if (grade !== 'none') assert.ok(light !== seen.none.light || sat !== seen.none.sat, `${label}: ${grade} looks like none`);
      }
    }
  });
});

test('between two redraws grade cards stay, noise, retro and atmosphere cards move, template words run', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    await page.evaluate(() => {
      window.changes = 0;
      document.addEventListener('change', () => { window.changes += 1; }, true);
      document.addEventListener('input', () => { window.changes += 1; }, true);
    });
    for (const kind of ['grade', 'noiseType', 'retro', 'atmos']) {
      await page.evaluate((kind) => window.gal.openGallery(kind), kind);
      const values = await page.evaluate(() => window.gal.GAL.cards.map((c) => c.value));
      const moved = values.map(() => false);
      let before = await frameHashes(page);
      // One second of redraws, one period at a time.
      for (let tick = 0; tick < 8; tick++) {
        await page.clock.runFor(125);
        const after = await frameHashes(page);
        after.forEach((h, i) => { if (h !== before[i]) moved[i] = true; });
        before = after;
      }
      const still = values.filter((v, i) => !moved[i]);
      const expected = kind === 'grade' ? values : ['off'];
      assert.deepEqual(still, expected, `${kind}: cards that never changed`);
      await page.evaluate(() => window.gal.closeGallery());
    }
    // Template cards loop through the caption at the preview point: its highlighted word moves right.
    const centres = await page.evaluate(async () => {
      const words = ['one', 'two', 'three', 'four'].map((w, i) => ({ w, d: w, s: 10 + 0.5 * i, e: 10.5 + 0.5 * i }));
      window.gal.S.captions = [{ text: 'one two three four', start: 10, end: 12, showEnd: 12, words }];
      window.gal.S.scrubT = 10.2;
      await window.gal.openGallery('template');
      return null;
    });
    assert.equal(centres, null);
    const yellowCentre = () => page.evaluate(() => {
      const { canvas } = window.gal.GAL.cards.find((c) => c.value === 'bold-yellow');
      const data = window.gal.pixels(canvas);
      let sum = 0;
      let n = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] > 200 && data[i + 1] > 170 && data[i + 2] < 90) {
          sum += (i / 4) % canvas.width;
          n += 1;
        }
      }
      return n ? sum / n : null;
    });
    const first = await yellowCentre();
    await page.clock.runFor(1125);
    const later = await yellowCentre();
    assert.ok(first !== null && later !== null && later > first + 20, `highlighted word at ${first}, then ${later}`);
    const after = await page.evaluate(() => ({
      changes: window.changes,
      controls: ['grade', 'noiseType', 'retro', 'atmos', 'template'].map((id) => document.getElementById(id).value),
    }));
    assert.deepEqual(after, { changes: 0, controls: ['none', 'off', 'off', 'off', 'bold-yellow'] });
  }, { beforeLoad: stillClock });
});

test('choosing a card sets its control with one change event and moves "in use"; the gallery stays open', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    await page.evaluate(() => {
      window.changed = [];
      document.getElementById('retro').addEventListener('change', (e) => window.changed.push([e.target.value, e.bubbles]));
    });
    await page.getByRole('button', { name: 'Retro effects', exact: true }).click();
    await page.waitForFunction(() => window.gal.cards().length === 5);
    const inUse = () => page.evaluate(() => window.gal.cards().filter((c) => c.querySelector('.galUse')).map((c) => [c.dataset.value, c.classList.contains('on')]));
    assert.deepEqual(await inUse(), [['off', true]]);
    await page.locator('#galGrid .galCard[data-value="crt"]').click();
    assert.deepEqual(await inUse(), [['crt', true]]);
    await page.locator('#galGrid .galCard[data-value="vhs"]').focus();
    await page.keyboard.press('Enter');
    await page.locator('#galGrid .galCard[data-value="film"]').focus();
    await page.keyboard.press(' ');
    const seen = await page.evaluate(() => ({
      changed: window.changed, value: document.getElementById('retro').value, open: !document.getElementById('galWrap').hidden,
    }));
    assert.deepEqual(seen, { changed: [['crt', true], ['vhs', true], ['film', true]], value: 'film', open: true });
    assert.deepEqual(await inUse(), [['film', true]]);
    // A niche chosen in the gallery is applied as its list applies it: its style follows.
    await page.evaluate(() => window.gal.openGallery('niche'));
    await page.locator('#galGrid .galCard[data-value="health"]').click();
    const niche = await page.evaluate(() => ({ niche: document.getElementById('niche').value, style: document.getElementById('imgStyle').value }));
    assert.deepEqual(niche, { niche: 'health', style: 'health' });
    assert.deepEqual(await inUse(), [['health', true]]);
  });
});

test('the mood card: its gradient, light spot and caption line with box and highlighted word', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const seen = await page.evaluate(() => {
      const { moodCanvas, templateById } = window.gal;
      const px = (canvas, x, y) => [...canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)];
      const plain = moodCanvas('cyberpunk');
      const tpl = templateById('boxed');
      const label = moodCanvas('cyberpunk', tpl, 'Hi there you', 1);
      // The line's width as the card measures it, for the box's edges.
      const g = document.createElement('canvas').getContext('2d');
      g.font = `${tpl.weight} 22px "${tpl.font}", "Arial Black", sans-serif`;
      const total = g.measureText('Hi there you').width;
      const left = 200 - total / 2 - 10;
      const yellow = [];
      const data = label.getContext('2d').getImageData(0, 150, 400, 45).data;
      for (let i = 0; i < data.length; i += 4) if (data[i] > 200 && data[i + 1] > 170 && data[i + 2] < 80) yellow.push((i / 4) % 400);
      return {
        size: [plain.width, plain.height],
        topLeft: px(plain, 0, 0),
        bottomRight: px(plain, 399, 224),
        spot: px(plain, 290, 70),
        sameWithout: px(plain, 200, 172).join() === px(moodCanvas('cyberpunk', null), 200, 172).join(),
        boxIn: px(label, Math.ceil(left) + 2, 172 - 15),
        boxOut: px(label, Math.floor(left) - 3, 172),
        boxAbove: px(label, 200, Math.floor(172 - 17.6) - 2),
        plainAt: [px(plain, Math.floor(left) - 3, 172), px(plain, 200, Math.floor(172 - 17.6) - 2)],
        yellow: [Math.min(...yellow), Math.max(...yellow)],
        wordSpan: [g.measureText('Hi ').width, g.measureText('Hi there').width].map((w) => 200 - total / 2 + w),
      };
    });
    const near = (a, b, d = 14) => a.every((v, i) => Math.abs(v - b[i]) <= d);
    assert.deepEqual(seen.size, [400, 225]);
    assert.ok(near(seen.topLeft, [0x12, 0x05, 0x1f]), `top left ${seen.topLeft}`);
    assert.ok(near(seen.bottomRight, [0xff, 0x2f, 0xa0]), `bottom right ${seen.bottomRight}`);
    // At the light's centre: the gradient's colour there (62.55 % along the diagonal) lit by 18 % white.
    const along = (290 * 400 + 70 * 225) / (400 * 400 + 225 * 225);
    const lit = [[0x12, 0xff], [0x05, 0x2f], [0x1f, 0xa0]].map(([a, b]) => a + (b - a) * along).map((c) => c + (255 - c) * 0.18);
    assert.ok(near(seen.spot, lit, 4), `light spot ${seen.spot}, expected ${lit}`);
    assert.ok(seen.sameWithout);
    assert.ok(near(seen.boxIn, [0, 0, 0], 30), `inside the box ${seen.boxIn}`);
    assert.ok(near(seen.boxOut, seen.plainAt[0], 3), `left of the box ${seen.boxOut}`);
    assert.ok(near(seen.boxAbove, seen.plainAt[1], 3), `above the box ${seen.boxAbove}`);
    // Only the second word ("there") is in the active colour.
    assert.ok(seen.yellow[0] >= seen.wordSpan[0] - 1 && seen.yellow[1] <= seen.wordSpan[1] + 1, `yellow ${seen.yellow} within ${seen.wordSpan}`);
  });
});

test('the whiteboard sample: a stick figure, a red arrow and a blue chart at their places', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const seen = await page.evaluate(() => {
      const canvas = window.gal.whiteboardSample();
      const px = (x, y) => [...canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)].join();
      const at = {
        head: [150, 42], body: [150, 120], leftArm: [134, 114], rightArm: [169, 91], leftLeg: [138, 168], rightLeg: [162, 168],
        arrowStart: [205, 70], arrowTip: [280, 66], arrowHead: [268, 56], chartEdge: [325, 92], chartLine: [320, 112], chartEnd: [352, 100],
        blank: [60, 60], inChart: [345, 135], inHead: [150, 62],
      };
      return { size: [canvas.width, canvas.height], ...Object.fromEntries(Object.entries(at).map(([name, [x, y]]) => [name, px(x, y)])) };
    });
    const ink = '27,27,27';
    const red = '198,40,40';
    const blue = '21,101,192';
    const white = '255,255,255';
    assert.deepEqual(seen, {
      size: [400, 225], head: ink, body: ink, leftArm: ink, rightArm: ink, leftLeg: ink, rightLeg: ink,
      arrowStart: red, arrowTip: red, arrowHead: red, chartEdge: blue, chartLine: blue, chartEnd: blue, blank: white, inChart: white, inHead: white,
    });
  });
});

test('the close button, the backdrop and Escape each close the gallery and take the sample out of the preview', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const ways = {
      button: () => page.locator('#galClose').click(),
      backdrop: () => page.mouse.click(5, 460),
      escape: () => page.keyboard.press('Escape'),
    };
    // The preview without footage before the gallery was ever opened.
    const empty = await page.evaluate(() => window.gal.hash(document.getElementById('preview')));
    for (const [way, close] of Object.entries(ways)) {
      await page.getByRole('button', { name: 'Noise', exact: true }).click();
      await page.waitForFunction(() => window.gal.GAL.timer && window.gal.S.galleryBase);
      // A click inside the dialog is no click on the backdrop.
      await page.locator('#galHint').click();
      assert.equal(await page.evaluate(() => document.getElementById('galWrap').hidden), false);
      await close();
      const seen = await page.evaluate(() => ({
        hidden: document.getElementById('galWrap').hidden,
        kind: window.gal.GAL.kind,
        timer: window.gal.GAL.timer,
        cards: window.gal.GAL.cards.length + window.gal.cards().length,
        base: window.gal.S.galleryBase,
        imgs: Object.keys(window.gal.GAL.imgs).length,
        preview: window.gal.hash(document.getElementById('preview')),
      }));
      assert.deepEqual(seen, { hidden: true, kind: null, timer: null, cards: 0, base: null, imgs: 0, preview: empty }, way);
    }
  });
});

test('a render overtaken by a tab switch or by closing leaves no cards and no timer of its own', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const seen = await page.evaluate(async () => {
      const { GAL, renderGallery, closeGallery, openGallery, cards } = window.gal;
      const started = [];
      const realSet = window.setInterval;
      window.setInterval = (fn, ms) => {
        const id = realSet(fn, ms);
        started.push(ms);
        return id;
      };
      await openGallery('template');
      started.length = 0;
      // Styles look up their samples before their cards are made; the switch to grades comes first.
      GAL.kind = 'imgStyle';
      const styles = renderGallery();
      GAL.kind = 'grade';
      const grades = renderGallery();
      await Promise.all([styles, grades]);
      const afterSwitch = { values: cards().map((c) => c.dataset.value), motion: GAL.motion.length, started: [...started], timer: GAL.timer };
      GAL.kind = 'niche';
      const niches = renderGallery();
      closeGallery();
      await niches;
      window.setInterval = realSet;
      return { afterSwitch, afterClose: { cards: cards().length, motion: GAL.motion.length, timer: GAL.timer, kind: GAL.kind } };
    });
    const grades = await page.evaluate(() => [...document.getElementById('grade').options].map((o) => o.value));
    // Grade cards are drawn once: no timer at all.
    assert.deepEqual(seen.afterSwitch, { values: grades, motion: 0, started: [], timer: null });
    assert.deepEqual(seen.afterClose, { cards: 0, motion: 0, timer: null, kind: null });
  });
});

test('without a usable sample database the styles show their built-in samples and mood cards', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const seen = await page.evaluate(async () => {
      await window.gal.openGallery('imgStyle');
      return window.gal.cards().map((c) => [c.dataset.value, Boolean(c.querySelector('.galMake'))]);
    });
    const withSample = seen.filter(([, button]) => !button).map(([value]) => value).sort();
    assert.deepEqual(withSample, ['cartoon', 'documentary', 'finance', 'health', 'history', 'stoic', 'tech', 'truecrime', 'whiteboard']);
    assert.equal(seen.length, 32);
  }, {
    beforeLoad: (page) => page.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new Error('storage is blocked'); } });
    }),
  });
});
