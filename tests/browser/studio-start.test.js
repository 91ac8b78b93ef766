// The Studio's new-video screen in Chromium: its boxes and messages, and "Create my video" from a
// spoken voiceover and a green-subject photo to a finished edit. Transcription and the cut-out run
// in the real model worker over the stand-in library; every AI picture is flat blue, answered by
// request routing; there is no Pexels key, so the run uses AI pictures.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { autoEditPlan } from '../../page/editpacks/auto-edit-plan.js';
import { EDIT_PACKS, packTransition } from '../../page/editpacks/packs.js';
import { titleText } from '../../page/editpacks/title-text.js';
import { fakeGpu, takeFakeAsrCalls, useFakeAsrLibrary } from './support/fake-asr-library.js';
import { HEARD, colourPictureFolder } from './support/one-click-world.js';
import { WAITS_FOR_PAGE, freePicture, pictureSuite } from './support/picture-world.js';
import { PLAIN_LOOK, useStockPage } from './support/stock-world.js';
import { SENTENCES } from './support/voice-fixtures.js';

const world = pictureSuite({ voice: true });
const open = (t, run) => world.open(t, run, { studio: true });
const files = colourPictureFolder('sonavela-start-');
const SHOTS = resolve(import.meta.dirname, '..', '..', 'test-artifacts', 'studio-start');

const WAIT = 'Wait for the current job to finish';
const READY = 'Your video is ready. Press play, change anything you like, then press Export.';

const voiceFile = () => join(world.suite.dir, 'speech.wav');
const blue = () => freePicture(files.pictures.blue, 'image/png');

async function shot(page, name) {
  await mkdir(SHOTS, { recursive: true });
  await page.screenshot({ path: join(SHOTS, `${name}.png`) });
}

// A grey photo with a green person-sized box in it: the stand-in matte keeps the green.
async function photoBytes() {
  const file = join(files.dir, 'me.png');
  execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'color=c=0x404040:s=400x500',
    '-vf', 'drawbox=x=100:y=100:w=200:h=300:color=0x00ff00:t=fill', '-frames:v', '1', file]);
  return [...await readFile(file)];
}

// The photo as the side panels' presenter picker loads it.
async function givePhoto(page) {
  const bytes = await photoBytes();
  await page.evaluate(async (bytes) => {
    const { loadPresenter } = await import('/presenter/load-photo.js');
    await loadPresenter(new File([new Uint8Array(bytes)], 'me.png', { type: 'image/png' }));
  }, bytes);
}

// The stand-in recogniser, flat blue pictures, the step rows' states as they change in
// window.nowSteps (each row id once, when it turns "now") and the aspect when listening starts.
async function ready(page, services, script = { answers: HEARD }) {
  const library = await useFakeAsrLibrary(page, script);
  await fakeGpu(page, null);
  await useStockPage(page);
  services.script = blue;
  await page.waitForSelector('#edStart:not([hidden])');
  await page.evaluate(() => {
    window.nowSteps = [];
    const list = document.getElementById('esProg');
    // A step may turn "now" and "done" in one go, so a row that was "now" before a change counts too.
    new MutationObserver((records) => {
      for (const { target, oldValue } of records) {
        const id = target.dataset.step;
        const wasNow = /\bnow\b/.test(oldValue ?? '') || target.classList.contains('now');
        if (wasNow && window.nowSteps.at(-1)?.id !== id) window.nowSteps.push({ id, aspect: document.getElementById('aspect').value });
      }
    }).observe(list, { subtree: true, attributes: true, attributeOldValue: true, attributeFilter: ['class'] });
  });
  return library;
}

async function chooseVoice(page, file = voiceFile()) {
  await page.setInputFiles('#edVoiceIn', file);
  await page.waitForFunction(() => !document.getElementById('esVoiceName').textContent.startsWith('Reading'), null, WAITS_FOR_PAGE);
}

// Drags a served file over a drop zone and drops it; → whether the zone was marked meanwhile.
const dropOn = (page, zone, name) => page.evaluate(async ({ zone, name }) => {
  const file = new File([await (await fetch(`/files/${name}`)).blob()], name, { type: 'audio/wav' });
  const data = new DataTransfer();
  data.items.add(file);
  const el = document.getElementById(zone);
  el.dispatchEvent(new DragEvent('dragover', { dataTransfer: data, bubbles: true, cancelable: true }));
  const marked = el.classList.contains('over');
  el.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  return marked && !el.classList.contains('over');
}, { zone, name });

const rows = (page) => page.$$eval('#esProg .esRow', (list) => list.map((row) => ({
  id: row.dataset.step, state: ['now', 'done', 'fail'].find((s) => row.classList.contains(s)) ?? '', note: row.querySelector('.esRowNote').textContent,
})));

const toast = (page) => page.$eval('#edToast', (el) => (el.hidden ? '' : el.textContent));

const finished = (page) => page.waitForFunction(() => document.getElementById('edStart').hidden
  && !document.getElementById('esGo').disabled && !window.S.busy, null, WAITS_FOR_PAGE);

const recognitions = async (page) => (await takeFakeAsrCalls(page)).filter((call) => call.call === 'recognise').length;

// What the run left in the page, for comparing with the plan made in Node from the same inputs.
const project = (page) => page.evaluate(async () => {
  const { S, ED } = await import('/core/state.js');
  const { frameSize } = await import('/render/frame-settings.js');
  const { edDur } = await import('/studio/layers.js');
  const val = (id) => document.getElementById(id).value;
  return {
    length: edDur(), frame: frameSize(), scrubT: S.scrubT, brief: S.brief,
    captions: S.captions.map(({ start, text }) => ({ start, text })),
    transitions: S.scenes.map((s) => s.tr),
    layers: ED.layers.map((L) => Object.fromEntries(Object.entries(L).filter(([k]) => !k.startsWith('_')))),
    controls: { niche: val('niche'), footageSrc: val('footageSrc'), agnesVideoN: val('agnesVideoN'), aspect: val('aspect'), edAspect: val('edAspect'), ovPos: val('ovPos'), ovX: val('ovX'), lang: val('lang') },
    usePres: ED.usePres, presShape: ED.presShape, undo: ED.hist.length,
  };
});

// Each planned layer's fields are a page layer's fields. The page's list is in drawing order (a
// wave under the presenter comes first), so both are compared by name and kind.
function assertAsPlanned(made, pack, presenter) {
  const plan = autoEditPlan({
    pack, length: made.length, frame: made.frame, presenter, captions: made.captions,
    sceneCount: made.transitions.length, title: titleText(made.brief, made.captions),
  });
  const key = (L) => `${L.name}|${L.type}|${L.start}`;
  const byKey = (list) => [...list].sort((a, b) => key(a).localeCompare(key(b)));
  const planned = byKey(plan.layers);
  const pick = (L, keys) => Object.fromEntries(keys.map((k) => [k, L[k]]));
  assert.deepEqual(byKey(made.layers).map((L, i) => pick(L, Object.keys(planned[i] ?? {}))), planned);
  assert.deepEqual(made.transitions, made.transitions.map((_, i) => packTransition(pack, i)));
  return plan;
}

// The picture at t drawn by the page's frame code, with the layers named in `hide` hidden: the
// title band's pixels and the colour at some points (shares of the frame).
function frameAt(page, t, points, hide = []) {
  return page.evaluate(async ({ t, points, hide }) => {
    const { ED } = await import('/core/state.js');
    const { drawFrame } = await import('/render/frame.js');
    const { frameSettings, frameSize } = await import('/render/frame-settings.js');
    const [W, H] = frameSize().map((v) => Math.round(v / 2));
    for (const L of ED.layers) L.hidden = hide.includes(L.name);
    const ctx = Object.assign(document.createElement('canvas'), { width: W, height: H }).getContext('2d', { willReadFrequently: true });
    drawFrame(ctx, t, frameSettings({ rendering: true }));
    for (const L of ED.layers) delete L.hidden;
    const px = (x, y) => [...ctx.getImageData(Math.round(x * W), Math.round(y * H), 1, 1).data.slice(0, 3)];
    const band = ctx.getImageData(Math.round(0.3 * W), Math.round(0.28 * H), Math.round(0.4 * W), Math.round(0.14 * H)).data;
    return { band: [...band], at: points.map(([x, y]) => px(x, y)) };
  }, { t, points, hide });
}

// The share of pixels that differ clearly between two bands.
function changedShare(a, b) {
  let changed = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 90) changed++;
  }
  return changed / (a.length / 4);
}

const isGreen = ([r, g, b]) => g > 180 && r < 90 && b < 90;

test('a whole run from a voiceover and a photo lands in the Studio with the spiritual pack\'s edit', async (t) => {
  await open(t, async (page, { services }) => {
    await ready(page, services);
    for (const shape of ['16:9', '9:16', '1:1']) {
      await page.selectOption('#esAspect', shape);
      await shot(page, `screen-${shape.replace(':', 'x')}`);
    }
    await page.selectOption('#esAspect', '16:9');
    // No niche chosen: the run makes a spiritual video.
    assert.equal(await page.$eval('#niche', (el) => el.value), '');
    assert.deepEqual(await page.$$eval('#esNiches .esNiche.hot', (list) => list.map((b) => b.dataset.niche)), ['spiritual', 'finance', 'psychology']);
    assert.deepEqual(await page.$$eval('#esShapes button', (list) => list.map((b) => [b.textContent, b.classList.contains('on')])),
      [['Cut-out', true], ['Circle', false], ['Rounded box', false], ['Box', false]]);
    assert.equal(await page.$eval('#esClose', (el) => el.hidden), true);
    const languages = (id) => page.$$eval(`#${id} option`, (list) => list.map((o) => [o.value, o.textContent]));
    assert.deepEqual(await languages('esLang'), await languages('lang'));

    await chooseVoice(page);
    assert.match(await page.$eval('#esVoice', (el) => `${el.className} | ${el.textContent}`), /done \| speech\.wav0:0\d long — click to choose another/);
    await givePhoto(page);
    await page.click('#esGo');
    await finished(page);

    assert.deepEqual((await page.evaluate(() => window.nowSteps)).map((s) => s.id), ['listen', 'scenes', 'footage', 'presenter', 'edit']);
    const made = await project(page);
    const sceneCount = made.transitions.length;
    assert.ok(sceneCount >= 1 && made.captions.length >= 1);
    assert.deepEqual(await rows(page), [
      { id: 'listen', state: 'done', note: `${made.captions.length} captions` },
      { id: 'scenes', state: 'done', note: `${sceneCount} scenes` },
      { id: 'footage', state: 'done', note: `${sceneCount} clips` },
      { id: 'presenter', state: 'done', note: 'background removed' },
      { id: 'edit', state: 'done', note: '' },
      { id: 'ready', state: 'done', note: '' },
    ]);
    assert.equal(await page.$eval('#esProg', (el) => el.hidden), true);
    assert.equal(await toast(page), READY);
    assert.deepEqual(made.controls, {
      niche: 'spiritual', footageSrc: 'ai', agnesVideoN: '0', aspect: '16:9', edAspect: '16:9', ovPos: '0', ovX: '-14', lang: 'english',
    });
    assert.equal(made.scrubT, Math.min(1.6, made.length / 2));
    assert.equal(made.undo, 0);
    const pres = made.layers[0];
    assertAsPlanned(made, EDIT_PACKS.spiritual, { shape: 'cutout', place: { x: pres.x, y: pres.y, w: pres.w } });
    assert.deepEqual(made.layers.map((L) => L.name), ['Presenter', 'Voice wave', 'Title']);
    assert.deepEqual([pres.shape, pres.x.toFixed(6), pres.color], ['cutout', '0.810000', '#f6d27a']);
    assert.equal(made.layers[2].text, 'Hello there');

    // At 1 s the title shows and the presenter stands on the right.
    await page.evaluate((look) => Object.entries(look).forEach(([id, v]) => window.stock.change(id, v)), PLAIN_LOOK);
    const points = [[pres.x, pres.y], [1 - pres.x, pres.y]];
    const shown = await frameAt(page, 1, points);
    const untitled = await frameAt(page, 1, points, ['Title']);
    const again = await frameAt(page, 1, points);
    const title = changedShare(shown.band, untitled.band);
    assert.ok(title > 0.05 && changedShare(shown.band, again.band) === 0, `the title changes ${title} of its band`);
    assert.ok(isGreen(shown.at[0]) && !isGreen(shown.at[1]), JSON.stringify(shown.at));
    await shot(page, 'finished-16x9');

    // Pressing again reuses the transcript: no speech is recognised again.
    await takeFakeAsrCalls(page);
    await page.click('#edNew');
    assert.equal(await page.$eval('#esClose', (el) => el.hidden), false);
    await page.click('#esGo');
    await finished(page);
    assert.equal(await recognitions(page), 0);
    assert.deepEqual((await project(page)).layers.map((L) => L.name), ['Presenter', 'Voice wave', 'Title']);
  });
});

test('a 9:16 finance run switches the frame first; a failed cut-out becomes a circle at the top and the run goes on', async (t) => {
  await open(t, async (page, { services }) => {
    const library = await ready(page, services);
    await page.click('#esNiches [data-niche="finance"]');
    assert.equal(await page.$eval('#niche', (el) => el.value), 'finance');
    await page.selectOption('#esAspect', '9:16');
    await page.click('#esSides [data-side="left"]');
    await chooseVoice(page);
    await givePhoto(page);
    // Pictures wait until the background remover is made to fail; it loads after listening.
    let openGate;
    const gate = new Promise((open) => { openGate = open; });
    services.script = async () => {
      await gate;
      return blue();
    };
    await page.click('#esGo');
    await page.waitForSelector('#esProg [data-step="listen"].done', WAITS_FOR_PAGE);
    library.script = { ...library.script, fail: 'the background remover is missing' };
    openGate();
    await finished(page);

    const steps = await page.evaluate(() => window.nowSteps);
    assert.deepEqual(steps[0], { id: 'listen', aspect: '9:16' });
    assert.equal((await rows(page))[3].note, 'circle shape (background could not be removed)');
    const made = await project(page);
    assert.equal(made.presShape, 'circle');
    assert.deepEqual([made.controls.aspect, made.controls.edAspect, made.controls.ovPos, made.controls.ovX], ['9:16', '9:16', '62', '0']);
    assert.deepEqual(made.frame[1] > made.frame[0], true);
    const plan = assertAsPlanned(made, EDIT_PACKS.finance, { shape: 'circle', place: { x: 0.5, y: 0.2, w: 0.42 } });
    assert.deepEqual(plan.layers.slice(0, 2).map((L) => [L.type, L.style ?? L.shape, L.x, L.y]), [['presenter', 'circle', 0.5, 0.2], ['wave', 'circle', 0.5, 0.2]]);
    assert.equal(made.layers.find((L) => L.name === 'Title').style, 'boxed');
    await shot(page, 'finished-9x16');
  });
});

test('refusals, questions and failures leave the screen usable', async (t) => {
  await open(t, async (page, { services }) => {
    await ready(page, services, { answers: HEARD, fail: 'the speech model is missing' });
    const notes = join(files.dir, 'notes.txt');
    await writeFile(notes, 'not a sound');

    // No voice: the message stays 3 seconds.
    const now = await page.evaluate(() => Date.now());
    await page.clock.pauseAt(now + 50);
    await page.click('#esGo');
    assert.equal(await toast(page), 'Choose your voice file first (step 2)');
    await page.clock.fastForward(2900);
    assert.equal(await toast(page), 'Choose your voice file first (step 2)');
    await page.clock.fastForward(200);
    assert.equal(await toast(page), '');
    await page.clock.resume();

    await chooseVoice(page, notes);
    assert.deepEqual(await page.$eval('#esVoice', (el) => [el.classList.contains('done'), el.textContent]), [false, 'That file could not be readTry an MP3 or WAV']);
    // A voiceover dragged onto the voice box loads as a chosen one does.
    assert.equal(await dropOn(page, 'esVoice', 'speech.wav'), true);
    await page.waitForSelector('#esVoice.done', WAITS_FOR_PAGE);
    assert.match(await page.$eval('#esVoice', (el) => el.textContent), /^speech\.wav0:0\d long — click to choose another$/);

    // Footage: no key, so AI pictures are marked whatever the stored choice says.
    assert.equal(await page.evaluate(async () => (await import('/core/state.js')).ED.footage), 'stock');
    const marked = () => page.$$eval('#esFoot .on', (list) => list.map((b) => b.dataset.foot));
    assert.deepEqual(await marked(), ['ai']);
    assert.match(await page.$eval('#esFootNote', (el) => el.textContent), /^AI pictures are used\. For real stock videos add a free Pexels key:/);
    await page.click('#esFoot [data-foot="stock"]');
    assert.equal(await toast(page), 'Add a Pexels key first (below)');
    await page.fill('#esPex', '  short key  ');
    await page.click('#esPexSave');
    assert.equal(await toast(page), 'That does not look like a Pexels key');

    // While a job runs, the screen's choices change nothing.
    await page.evaluate(() => { window.S.busy = true; });
    for (const press of [() => page.click('#esGo'), () => page.click('#esNiches [data-niche="horror"]'), () => page.click('#esUsePres')]) {
      await page.evaluate(() => { document.getElementById('edToast').hidden = true; });
      await press();
      assert.equal(await toast(page), WAIT);
    }
    await page.evaluate(() => { document.getElementById('edToast').hidden = true; });
    await dropOn(page, 'esVoice', 'speech.wav');
    assert.equal(await toast(page), WAIT);
    assert.deepEqual([await page.$eval('#niche', (el) => el.value), await page.$eval('#esUsePres', (el) => el.checked)], ['', true]);
    assert.equal(await page.$eval('#esVoice', (el) => el.classList.contains('done')), true);
    await page.evaluate(() => { window.S.busy = false; });

    // A presenter without a photo: cancelling stops, agreeing goes on without one.
    const answer = (accept) => page.once('dialog', (d) => {
      assert.equal(d.message(), 'No presenter photo was chosen. Make the video without a presenter?');
      return accept ? d.accept() : d.dismiss();
    });
    answer(false);
    await page.click('#esGo');
    assert.deepEqual([await page.$eval('#esProg', (el) => el.hidden), await page.isEnabled('#esGo')], [true, true]);
    answer(true);
    await page.click('#esGo');
    await page.waitForSelector('#esProg [data-step="listen"].fail', WAITS_FOR_PAGE);
    await page.waitForFunction(() => !document.getElementById('esGo').disabled && !window.S.busy);
    const listen = (await rows(page))[0];
    assert.match(listen.note, /the speech model is missing/);
    assert.ok(listen.note.length <= 160);
    const problems = await page.evaluate(async () => (await import('/core/problems.js')).PROBLEMS.filter((p) => p.kind === 'studio'));
    assert.deepEqual(problems.map((p) => p.title), ['Studio auto video failed at listen']);
    assert.match(problems[0].detail, /the speech model is missing/);
    assert.equal(await page.$eval('#edStart', (el) => el.hidden), false);
    await page.click('#esNiches [data-niche="horror"]');
    assert.equal(await page.$eval('#niche', (el) => el.value), 'horror');
    await shot(page, 'failed-listen');

    // A key that looks right is stored, never shown back, and stock becomes the choice.
    const key = 'k'.repeat(24);
    await page.fill('#esPex', key);
    await page.click('#esPexSave');
    assert.equal(await toast(page), 'Pexels key saved');
    assert.equal(await page.evaluate(() => localStorage.getItem('sonavela.pexelsKey')), key);
    assert.deepEqual([await marked(), await page.$eval('#esFootNote', (el) => el.textContent)],
      [['stock'], 'Real stock videos from Pexels for each scene. Scenes with no good match get an AI picture in the template’s style.']);
    assert.equal(await page.evaluate((key) => document.getElementById('edStart').outerHTML.includes(key), key), false);
    // The screen follows stock availability by itself: without the key AI pictures are marked again.
    await page.evaluate(() => localStorage.removeItem('sonavela.pexelsKey'));
    await page.waitForFunction(() => document.querySelector('#esFoot .on')?.dataset.foot === 'ai');
    assert.equal(await page.$eval('#esFootNote', (el) => el.classList.contains('warn')), true);
  });
});
