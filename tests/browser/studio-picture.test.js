// The Studio's window and picture used with a real mouse and keyboard: opening and closing, moving,
// resizing and turning layers and the captions, editing words in place, and the properties panel.
// What a drag changed is read back from the drawn canvas where the layer now is.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { loadVoice, solidScenes } from './support/playback-project.js';
import { leaveStartScreen } from './support/start-screen.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({ voice: true });
const open = (t, run) => suite.open(t, async (page, log) => {
  await leaveStartScreen(page);
  await run(page, log);
}, { studio: true });
const SHOTS = resolve(import.meta.dirname, '..', '..', 'test-artifacts', 'studio');

const GREEN = [0, 255, 0];
const MAGENTA = [255, 0, 255];

async function shot(page, name) {
  await mkdir(SHOTS, { recursive: true });
  await page.screenshot({ path: join(SHOTS, `${name}.png`) });
}

// The spoken voice, a red scene then a blue one, one caption at the start; the playhead at 1 s.
async function project(page) {
  await loadVoice(page, join(suite.dir, 'speech.wav'));
  await solidScenes(page);
  await page.evaluate(async () => {
    const { S } = await import('/core/state.js');
    const { setCaptionText } = await import('/voice/caption-text.js');
    const { renderCapList } = await import('/voice/caption-list.js');
    const { seekPreview } = await import('/playback/seek.js');
    const { edRefresh } = await import('/studio/window.js');
    const make = (start, end, words) => {
      const cap = { text: '', words: [], start, end, showEnd: end };
      setCaptionText(cap, words);
      return cap;
    };
    S.captions = [make(0, 1.6, 'Move me around'), make(1.6, 3, 'Second caption here')];
    renderCapList();
    seekPreview(1);
    edRefresh(true);
  });
}

// A text layer in a green box and a magenta sticker, neither animated; → their ids.
function addLayers(page) {
  return page.evaluate(async () => {
    const { edAddLayer } = await import('/studio/layers.js');
    const still = { start: 0, end: 4, anIn: 'none', anOut: 'none' };
    const text = edAddLayer({ ...still, type: 'text', style: 'boxed', color2: '#00ff00', text: 'Big news', x: 0.3, y: 0.3, w: 0.3 });
    const sticker = edAddLayer({ ...still, type: 'sticker', kind: 'like', color: '#ff00ff', x: 0.8, y: 0.3, w: 0.14 });
    return { text: text.id, sticker: sticker.id };
  });
}

const layer = (page, id) => page.evaluate(async (id) => {
  const { ED } = await import('/core/state.js');
  const { _c, _ck, ...fields } = ED.layers.find((L) => L.id === id) ?? {};
  return fields;
}, id);

const histLength = (page) => page.evaluate(async () => (await import('/core/state.js')).ED.hist.length);

// Canvas pixels to page coordinates, through the canvas as shown.
const toScreen = (page, x, y) => page.evaluate(([x, y]) => {
  const canvas = document.getElementById('preview');
  const r = canvas.getBoundingClientRect();
  return { x: r.left + (x * r.width) / canvas.width, y: r.top + (y * r.height) / canvas.height };
}, [x, y]);

// A layer's centre in canvas pixels.
const centreOf = (page, id) => page.evaluate(async (id) => {
  const { ED } = await import('/core/state.js');
  const { layerBox } = await import('/layers/box.js');
  const canvas = document.getElementById('preview');
  return layerBox(ED.layers.find((L) => L.id === id), canvas.width, canvas.height);
}, id);

// A layer's centre on the page, for the mouse.
async function layerOnScreen(page, id) {
  const { cx, cy } = await centreOf(page, id);
  return toScreen(page, cx, cy);
}

// Where the canvas shows a colour, once the picture has been drawn for the latest change: the
// count of its pixels, their centre and the box around them, in canvas pixels.
const ink = (page, rgb) => page.evaluate(async (rgb) => {
  await new Promise(requestAnimationFrame);
  const canvas = document.getElementById('preview');
  const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  const found = { n: 0, x: 0, y: 0, left: Infinity, right: -Infinity, top: Infinity, bottom: -Infinity };
  for (let i = 0; i < data.length; i += 4) {
    if (Math.abs(data[i] - rgb[0]) + Math.abs(data[i + 1] - rgb[1]) + Math.abs(data[i + 2] - rgb[2]) > 60) continue;
    const x = (i / 4) % canvas.width;
    const y = Math.floor(i / 4 / canvas.width);
    Object.assign(found, { n: found.n + 1, x: found.x + x, y: found.y + y, left: Math.min(found.left, x), right: Math.max(found.right, x), top: Math.min(found.top, y), bottom: Math.max(found.bottom, y) });
  }
  return { ...found, x: found.x / found.n, y: found.y / found.n, w: found.right - found.left, h: found.bottom - found.top };
}, rgb);

// The box around the colour's pixels is centred on (x, y), within 1 % of the frame's width. The
// box, not the pixels' mean: a text's letters sit unevenly along its line.
function inkAt(found, x, y, W, what) {
  const middle = [(found.left + found.right) / 2, (found.top + found.bottom) / 2];
  assert.ok(found.n > 100 && Math.hypot(middle[0] - x, middle[1] - y) < 0.01 * W, `${what}: ${JSON.stringify(found)} not around ${x}, ${y}`);
}

// A real drag from one page point to another in steps; `during` runs before the release.
async function drag(page, from, to, { steps = 8, during } = {}) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps });
  await during?.();
  await page.mouse.up();
}

const handleAt = (page, h) => page.locator(`#edSel [data-h="${h}"]`).evaluate((el) => {
  const r = el.getBoundingClientRect();
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
});

const propsText = (page) => page.locator('#edProps').innerText();

test('the Studio opens at start, holds the canvas in its frame and gives it back to its exact place', async (t) => {
  await open(t, async (page) => {
    await page.waitForSelector('#ed.on');
    const inFrame = await page.evaluate(() => {
      const canvas = document.getElementById('preview');
      return {
        edOn: document.body.classList.contains('edOn'),
        parent: canvas.parentElement.id,
        next: canvas.nextElementSibling?.id,
        stored: localStorage.getItem('sonavela.ui'),
        icons: document.querySelectorAll('#ed [data-ic] > svg').length === document.querySelectorAll('#ed [data-ic]').length,
      };
    });
    assert.deepEqual(inFrame, { edOn: true, parent: 'edFrame', next: 'edHit', stored: 'studio', icons: true });

    // The frame fills the view's room (14 px each side) on its tighter side, in the frame's shape.
    const fit = () => page.evaluate(() => {
      const view = document.getElementById('edView');
      const frame = document.getElementById('edFrame').getBoundingClientRect();
      const canvas = document.getElementById('preview');
      return { room: [view.clientWidth - 28, view.clientHeight - 28], frame: [frame.width, frame.height], canvas: [canvas.width, canvas.height] };
    });
    for (const shape of ['16:9', '9:16', '1:1']) {
      await page.selectOption('#edAspect', shape);
      const { room, frame, canvas } = await fit();
      const k = Math.min(room[0] / canvas[0], room[1] / canvas[1]);
      assert.deepEqual(frame, [Math.round(canvas[0] * k), Math.round(canvas[1] * k)], shape);
    }

    await page.click('#edAdvanced');
    const back = await page.evaluate(() => {
      const canvas = document.getElementById('preview');
      return {
        shown: document.getElementById('ed').classList.contains('on'),
        edOn: document.body.classList.contains('edOn'),
        home: canvas.parentElement.className,
        first: canvas.parentElement.firstElementChild === canvas,
        step: canvas.closest('section')?.id,
        stored: localStorage.getItem('sonavela.ui'),
      };
    });
    assert.deepEqual(back, { shown: false, edOn: false, home: 'previewBox', first: true, step: 'stepRender', stored: 'classic' });

    // The classic view is kept over a reload; the button opens the Studio again.
    await page.reload();
    await page.waitForFunction(() => document.getElementById('preview').parentElement.className === 'previewBox');
    assert.equal(await page.locator('#ed').evaluate((el) => el.classList.contains('on')), false);
    await page.click('#edOpenBtn');
    assert.equal(await page.evaluate(() => document.getElementById('preview').parentElement.id), 'edFrame');
  });
});

test('layers move, resize and turn under the mouse, and the picture shows them where they went', async (t) => {
  await open(t, async (page) => {
    await project(page);
    const ids = await addLayers(page);
    const W = await page.evaluate(() => document.getElementById('preview').width);
    const H = await page.evaluate(() => document.getElementById('preview').height);
    const before = await centreOf(page, ids.text);
    const drawn = await ink(page, GREEN);
    inkAt(drawn, before.cx, before.cy, W, 'the text box where it starts');

    // A press that moves 2 canvas pixels selects but changes nothing and adds no undo step.
    const steps = await histLength(page);
    const start = await toScreen(page, before.cx, before.cy);
    await drag(page, start, await toScreen(page, before.cx + 2, before.cy), { steps: 2 });
    assert.equal(await histLength(page), steps);
    assert.deepEqual([(await layer(page, ids.text)).x, (await layer(page, ids.text)).y], [0.3, 0.3]);
    assert.match(await propsText(page), /^Text/);

    // Moved to (0.62, 0.55): one undo step, and the green box is drawn there.
    await drag(page, start, await toScreen(page, before.cx + 0.32 * W, before.cy + 0.25 * H));
    const moved = await layer(page, ids.text);
    assert.ok(Math.abs(moved.x - 0.62) < 0.004 && Math.abs(moved.y - 0.55) < 0.004, JSON.stringify(moved));
    assert.equal(await histLength(page), steps + 1);
    const now = await centreOf(page, ids.text);
    inkAt(await ink(page, GREEN), now.cx, now.cy, W, 'the moved text box');

    // Near the centre line it snaps and shows the guide; with Alt held it does not.
    const pickAt = await toScreen(page, now.cx, now.cy);
    let guide = null;
    await drag(page, pickAt, await toScreen(page, now.cx - 0.113 * W, now.cy), {
      during: async () => { guide = await page.locator('#edGuideV').isVisible(); },
    });
    assert.equal((await layer(page, ids.text)).x, 0.5);
    assert.equal(guide, true);
    assert.equal(await page.locator('#edGuideV').isVisible(), false, 'the guide goes with the release');
    const centred = await centreOf(page, ids.text);
    await page.keyboard.down('Alt');
    await drag(page, await toScreen(page, centred.cx, centred.cy), await toScreen(page, centred.cx + 0.007 * W, centred.cy));
    await page.keyboard.up('Alt');
    assert.ok(Math.abs((await layer(page, ids.text)).x - 0.507) < 0.002, 'Alt leaves it off the centre line');

    // The lower right corner pulled to 1.5 times its distance from the centre: 1.5 times as wide.
    const box = await centreOf(page, ids.text);
    const narrow = await ink(page, GREEN);
    const corner = await handleAt(page, 'se');
    const middle = await toScreen(page, box.cx, box.cy);
    await drag(page, corner, { x: middle.x + 1.5 * (corner.x - middle.x), y: middle.y + 1.5 * (corner.y - middle.y) });
    const wider = await layer(page, ids.text);
    assert.ok(Math.abs(wider.w - 0.45) < 0.01, `w ${wider.w}`);
    const wide = await ink(page, GREEN);
    assert.ok(Math.abs(wide.w / narrow.w - 1.5) < 0.08 && Math.abs(wide.h / narrow.h - 1.5) < 0.08, `drawn ${narrow.w}×${narrow.h} → ${wide.w}×${wide.h}`);

    // A quarter turn by the rotate handle: the wide box now stands upright.
    const grown = await centreOf(page, ids.text);
    const rot = await handleAt(page, 'rot');
    const mid = await toScreen(page, grown.cx, grown.cy);
    const radius = Math.hypot(rot.x - mid.x, rot.y - mid.y);
    await drag(page, rot, { x: mid.x + radius, y: mid.y + 3 }, { steps: 12 });
    assert.equal((await layer(page, ids.text)).rot, 90);
    const upright = await ink(page, GREEN);
    inkAt(upright, grown.cx, grown.cy, W, 'the turned text box');
    assert.ok(Math.abs(upright.h - wide.w) < 0.03 * wide.w && Math.abs(upright.w - wide.h) < 0.05 * wide.h, `turned ${wide.w}×${wide.h} → ${upright.w}×${upright.h}`);
    await shot(page, 'turned-text-16x9');
    for (const [shape, name] of [['9:16', 'turned-text-9x16'], ['1:1', 'turned-text-1x1']]) {
      await page.selectOption('#edAspect', shape);
      await page.evaluate(() => new Promise(requestAnimationFrame));
      await shot(page, name);
    }
    await page.selectOption('#edAspect', '16:9');

    // The sticker: dragged by the mouse, then made bigger with Ctrl and the wheel.
    const s0 = await centreOf(page, ids.sticker);
    inkAt(await ink(page, MAGENTA), s0.cx, s0.cy, W, 'the sticker where it starts');
    await drag(page, await toScreen(page, s0.cx, s0.cy), await toScreen(page, s0.cx - 0.6 * W, s0.cy + 0.1 * H));
    const s1 = await centreOf(page, ids.sticker);
    assert.ok(Math.abs(s1.cx - (s0.cx - 0.6 * W)) < 0.004 * W, 'the sticker went left');
    inkAt(await ink(page, MAGENTA), s1.cx, s1.cy, W, 'the moved sticker');
    // Undo and redo close the merge window the drag's step opened, so the wheel burst below makes a
    // step of its own however quickly it follows the drag.
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+y');
    const w0 = (await layer(page, ids.sticker)).w;
    const wheelSteps = await histLength(page);
    await page.keyboard.down('Control');
    await page.mouse.wheel(0, -100);
    await page.mouse.wheel(0, -100);
    await page.keyboard.up('Control');
    await page.waitForFunction(async (id) => (await import('/core/state.js')).ED.layers.find((L) => L.id === id).w > 0.15, ids.sticker);
    assert.ok(Math.abs((await layer(page, ids.sticker)).w - w0 * 1.05 * 1.05) < 1e-9);
    assert.equal(await histLength(page), wheelSteps + 1, 'quick wheel turns are one undo step');
  });
});

test('the captions move and grow together by the picture', async (t) => {
  await open(t, async (page) => {
    await project(page);
    await page.evaluate(async () => { (await import('/playback/seek.js')).seekPreview(0.5); });
    const box = () => page.evaluate(async () => ({ ...(await import('/playback/preview.js')).previewCaptionBox(), cap: null }));
    const controls = () => page.evaluate(() => Object.fromEntries(['ovPos', 'ovX', 'ovSize'].map((id) => [id, Number(document.getElementById(id).value)])));
    const b0 = await box();
    const H = b0.H;
    const from = await toScreen(page, b0.x + b0.w / 2, b0.y + b0.h / 2);
    await drag(page, from, await toScreen(page, b0.x + b0.w / 2 + 0.1 * b0.W, b0.y + b0.h / 2 - 0.3 * H));
    assert.match(await propsText(page), /^Captions/);
    const placed = await controls();
    assert.equal(placed.ovPos, Math.round(((b0.y + b0.h / 2) / H - 0.3) * 100));
    assert.equal(placed.ovX, 10);
    const b1 = await box();
    assert.ok(Math.abs(b1.y + b1.h / 2 - (b0.y + b0.h / 2 - 0.3 * H)) < 0.02 * H, 'the drawn captions moved up');
    assert.equal(await page.locator('#edSel').isVisible(), true);
    await shot(page, 'captions-selected');

    // A corner pulled out makes the captions bigger; far out, no bigger than 30 %.
    const corner = await handleAt(page, 'se');
    const centre = await toScreen(page, b1.x + b1.w / 2, b1.y + b1.h / 2);
    await drag(page, corner, { x: centre.x + 1.3 * (corner.x - centre.x), y: centre.y + 1.3 * (corner.y - centre.y) });
    const bigger = await controls();
    assert.ok(bigger.ovSize > 0 && bigger.ovSize % 0.5 === 0, JSON.stringify(bigger));
    const b2 = await box();
    assert.ok(b2.px > b1.px * 1.15, `font ${b1.px} → ${b2.px}`);
    const corner2 = await handleAt(page, 'se');
    await drag(page, corner2, { x: corner2.x + 600, y: corner2.y + 300 });
    assert.equal((await controls()).ovSize, 30);

    // Back to the template's size and place; then hidden, in the picture too.
    await page.click('#edProps button:text-is("Reset size & place")');
    assert.deepEqual(await controls(), { ovPos: 0, ovX: 0, ovSize: 0 });
    assert.ok(Math.abs((await box()).px - b0.px) < 0.5, 'the template size again');
    await page.check('#edProps [data-f="capOff"]');
    assert.equal(await page.evaluate(async () => (await import('/core/state.js')).ED.capOff), true);
    assert.equal(await page.evaluate(async () => (await import('/playback/preview.js')).previewCaptionBox()), null);
  });
});

test('words are edited in place: Enter keeps, Shift+Enter breaks a layer line, Escape drops', async (t) => {
  await open(t, async (page) => {
    await project(page);
    const ids = await addLayers(page);
    const at = await layerOnScreen(page, ids.text);
    await page.mouse.dblclick(at.x, at.y);
    const box = page.locator('#edInline');
    await box.waitFor();
    assert.equal(await box.inputValue(), 'Big news');
    await page.keyboard.type('Small');
    await page.keyboard.press('Shift+Enter');
    await page.keyboard.type('news');
    await page.keyboard.press('Enter');
    assert.equal(await box.isVisible(), false);
    assert.equal((await layer(page, ids.text)).text, 'Small\nnews');

    await page.mouse.dblclick(at.x, at.y);
    await page.keyboard.type('Dropped');
    await page.keyboard.press('Escape');
    assert.equal((await layer(page, ids.text)).text, 'Small\nnews');

    // The caption at the playhead; leaving the box keeps what was typed.
    const cap = await page.evaluate(async () => ({ ...(await import('/playback/preview.js')).previewCaptionBox(), cap: null }));
    const capAt = await toScreen(page, cap.x + cap.w / 2, cap.y + cap.h / 2);
    await page.mouse.dblclick(capAt.x, capAt.y);
    assert.equal(await box.inputValue(), 'Move me around');
    await page.keyboard.type('Hold on');
    await page.keyboard.press('Shift+Enter');
    assert.equal(await box.isVisible(), false, 'a caption keeps its words on one line');
    const words = () => page.evaluate(async () => (await import('/core/state.js')).S.captions.map((c) => c.words.map((w) => w.w).join(' ')));
    assert.deepEqual(await words(), ['Hold on', 'Second caption here']);
    await page.mouse.dblclick(capAt.x, capAt.y);
    await page.keyboard.type('Left by a click');
    await page.mouse.click(capAt.x, capAt.y - 200);
    assert.deepEqual(await words(), ['Left by a click', 'Second caption here']);
    assert.match(await page.locator('#capList').innerText(), /Left by a click/);
  });
});

test('the panel edits the selected layer, scene and captions', async (t) => {
  await open(t, async (page) => {
    await project(page);
    const ids = await addLayers(page);
    const at = await layerOnScreen(page, ids.sticker);
    await page.mouse.click(at.x, at.y);
    assert.match(await propsText(page), /^Sticker\n+0:00 – 0:04 · drag it on the picture, pull a corner to resize/);

    // A click along the Size slider, numbers and lists on their change.
    const size = page.locator('#edProps [data-f="w"]');
    const track = await size.boundingBox();
    await page.mouse.click(track.x + 0.4 * track.width, track.y + track.height / 2);
    const slid = Number(await size.inputValue());
    assert.ok(slid > 40 && slid < 80, `slider at ${slid}`);
    assert.equal((await layer(page, ids.sticker)).w, slid / 100);
    assert.equal(await page.locator('#edProps output').first().innerText(), `${slid}%`);
    await page.locator('#edProps [data-f="start"]').fill('9');
    await page.keyboard.press('Tab');
    assert.equal((await layer(page, ids.sticker)).start, 3.9);
    await page.locator('#edProps [data-f="start"]').fill('0');
    await page.keyboard.press('Tab');
    await page.selectOption('#edProps [data-f="kind"]', 'comment');
    assert.equal((await layer(page, ids.sticker)).kind, 'comment');
    await page.locator('#edProps [data-f="text"]').fill('Tell me below');
    assert.equal((await layer(page, ids.sticker)).text, 'Tell me below');
    await page.click('#edProps button:text-is("Hide")');
    assert.equal((await layer(page, ids.sticker)).hidden, true);
    await page.click('#edProps button:text-is("Show")');
    await page.click('#edProps button:text-is("To back")');
    assert.equal(await page.evaluate(async () => (await import('/core/state.js')).ED.layers[0].type), 'sticker');
    assert.equal(await page.locator('#edToast').innerText(), 'Moved to the back');
    await page.click('#edProps button:text-is("Centre it")');
    const centred = await layer(page, ids.sticker);
    assert.deepEqual([centred.x, centred.y], [0.5, 0.5]);

    // A presenter without a photo cannot lose its background.
    await page.evaluate(async () => {
      const { edAddLayer } = await import('/studio/layers.js');
      edAddLayer({ type: 'presenter', shape: 'circle', x: 0.2, y: 0.7, w: 0.2 });
    });
    assert.match(await propsText(page), /^Presenter/);
    await page.click('#edProps button:text-is("Remove background")');
    assert.equal(await page.locator('#edToast').innerText(), 'Add a presenter photo first');

    // A scene: its words as text, no "AI video clip" without an Agnes key, its own filter.
    await page.evaluate(async () => {
      const { S } = await import('/core/state.js');
      S.scenes[0].text = 'Scene words <img src=x onerror="window.hacked=1">';
    });
    const empty = await toScreen(page, 40, 40);
    await page.mouse.click(empty.x, empty.y);
    const sceneText = await propsText(page);
    assert.match(sceneText, /^Scene 1 of 2\n+0:00 – 0:02 · still ·/);
    assert.match(sceneText, /“Scene words <img src=x onerror="window.hacked=1">”/);
    assert.equal(await page.locator('#edProps img').count(), 0);
    assert.equal(await page.locator('#edProps button:text-is("AI video clip")').count(), 0);
    const steps = await histLength(page);
    await page.selectOption('#edProps [data-f="grade"]', 'noir');
    assert.equal(await page.evaluate(async () => (await import('/core/state.js')).S.scenes[0].grade), 'noir');
    assert.equal(await histLength(page), steps + 1);
    await shot(page, 'scene-selected');
    await page.evaluate(() => localStorage.setItem('sonavela.agnesKey', 'test-key'));
    await page.mouse.click(empty.x, empty.y);
    assert.equal(await page.locator('#edProps button:text-is("AI video clip")').count(), 1);

    // "Save words" gives the words to the caption the panel shows, though the playhead moved on.
    await page.evaluate(async () => { (await import('/playback/seek.js')).seekPreview(0.5); });
    const cap = await page.evaluate(async () => ({ ...(await import('/playback/preview.js')).previewCaptionBox(), cap: null }));
    const capAt = await toScreen(page, cap.x + cap.w / 2, cap.y + cap.h / 2);
    await page.mouse.click(capAt.x, capAt.y);
    await page.locator('#edProps [data-f="words"]').fill('Saved for the first');
    await page.evaluate(async () => { (await import('/playback/seek.js')).seekPreview(2.5); });
    await page.click('#edProps button:text-is("Save words")');
    const words = await page.evaluate(async () => (await import('/core/state.js')).S.captions.map((c) => c.words.map((w) => w.w).join(' ')));
    assert.deepEqual(words, ['Saved for the first', 'Second caption here']);
    assert.equal(await page.locator('#edToast').innerText(), 'Caption saved');

    // Nothing selected: the project and the keys.
    await page.keyboard.press('Escape');
    await page.evaluate(async () => (await import('/studio/selection.js')).edSelect(null));
    assert.match(await propsText(page), /^Project\n+Click anything on the picture or in the timeline to change it\./);
    await page.click('#edBig');
    await page.waitForFunction(() => document.getElementById('edProps').offsetParent === null);
    await page.waitForFunction(() => {
      const view = document.getElementById('edView');
      const frame = document.getElementById('edFrame').getBoundingClientRect();
      return Math.abs(frame.width - (view.clientWidth - 28)) < 2 || Math.abs(frame.height - (view.clientHeight - 28)) < 2;
    });
    assert.equal(await page.evaluate(() => document.getElementById('edView').clientWidth), await page.evaluate(() => window.innerWidth));
    await shot(page, 'big-preview');
  });
});
