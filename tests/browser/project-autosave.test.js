// A project saves itself into the app's data folder while it is edited and comes back after the
// browser is gone, in the app started again on another port: through the app's own page, and
// through the page's source modules, which let the test read the page's state back.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, launchKillableChromium } from './support/chromium.js';
import { saveLastVideo, useExportWorld } from './support/fast-export-world.js';
import { withPage } from './support/page.js';
import { loadVoice, solidScenes } from './support/playback-project.js';
import { startShell } from './support/shell.js';
import { startSourcePage } from './support/source-page.js';
import { makeVoiceFixtures } from './support/voice-fixtures.js';

const EDITED = 'This caption was edited by hand';
// Points of the preview: the scene's picture, the text layer's middle and the caption's line.
const POINTS = [[0.1, 0.1], [0.5, 0.3], [0.5, 0.85], [0.9, 0.5]];

let browser;
let voices;
let dataHome;
let shell;
let source;

async function startApp() {
  shell = await startShell({ dataHome });
  source = await startSourcePage({ relayTo: shell.url });
}

async function stopApp() {
  await source?.stop();
  await shell?.stop();
  source = null;
  shell = null;
}

before(async () => {
  [voices, dataHome, browser] = await Promise.all([makeVoiceFixtures(), mkdtemp(join(tmpdir(), 'sonavela-projects-')), launchChromium()]);
  await startApp();
});

after(async () => {
  await stopApp();
  await browser?.close();
  await voices?.remove();
  await rm(dataHome, { recursive: true, force: true });
});

// The project's description once a save holding `want` has finished; waits on the page's own
// signal of each finished save, never on time.
function savedHolding(page, want) {
  return page.evaluate(async (text) => {
    for (;;) {
      const next = new Promise((resolve) => window.addEventListener('sonavela:project-saved', resolve, { once: true }));
      const id = document.documentElement.dataset.projectId;
      if (id) {
        const res = await fetch(`/project/${id}/project.json`, { cache: 'no-store' });
        const saved = res.ok ? await res.text() : '';
        if (saved.includes(text)) return { id, saved };
      }
      await next;
    }
  }, want);
}

function previewPixels(page) {
  return page.evaluate((points) => {
    const canvas = document.getElementById('preview');
    const ctx = canvas.getContext('2d');
    return points.map(([x, y]) => [...ctx.getImageData(Math.floor(x * canvas.width), Math.floor(y * canvas.height), 1, 1).data]);
  }, POINTS);
}

// Made as a user makes it: a voiceover, two scenes of pictures, captions with one edited by hand,
// a text layer, a look, background music, and the playhead in the second scene.
async function makeProject(page) {
  await loadVoice(page, join(voices.dir, 'speech.wav'));
  const music = join(voices.dir, 'calm tune.wav');
  execFileSync('sox', ['-n', '-r', '44100', '-c', '2', music, 'synth', '2', 'sine', '330', 'vol', '0.3']);
  await page.setInputFiles('#musicInput', music);
  await page.locator('#musicList li.musicRow').waitFor();
  await page.locator('#musicVol').fill('40');
  await solidScenes(page);
  await page.evaluate(async () => {
    const { S } = await import('/core/state.js');
    const { edAddLayer } = await import('/studio/layers.js');
    const { TEXT_STYLES } = await import('/layers/tables.js');
    const { textLayerFields } = await import('/studio/panels/layer-fields.js');
    const { renderShotList } = await import('/shots/shot-list.js');
    S.transcript = [{ start: 0.2, end: 3, text: 'Hello there. This is a short voiceover.' }];
    S.transcriptKey = 'speech.wav|test';
    S.captions = [
      { start: 0.2, end: 1.5, text: 'Hello there.', words: [] },
      { start: 1.6, end: S.duration, text: 'This is a short voiceover.', words: [] },
    ];
    S.scenes.forEach((scene, i) => { scene.locked = i === 1; scene.text = S.captions[i].text; });
    edAddLayer({ ...textLayerFields(TEXT_STYLES[0], false), text: 'Saved title', start: 0, end: S.duration }, true);
    renderShotList();
  });
  await page.selectOption('#grade', 'teal');
  await page.evaluate(async (edited) => {
    const { S } = await import('/core/state.js');
    const { renderCapList } = await import('/voice/caption-list.js');
    const { seekPreview } = await import('/playback/seek.js');
    S.captions[1].text = edited;
    renderCapList();
    seekPreview(2.4);
  }, EDITED);
}

// The page's own project put back into a description, as the next save would write it.
function describeNow(page) {
  return page.evaluate(async () => {
    const { currentProject } = await import('/project/autosave.js');
    const { pageContext } = await import('/project/page-context.js');
    return currentProject().describer.text(pageContext());
  });
}

function listRows(page) {
  return page.locator('#projRows .projRow').evaluateAll((rows) => rows.map((row) => ({
    text: row.querySelector('.projText').innerText.replace(/\s+/g, ' '),
    thumb: row.querySelector('.projThumb').naturalWidth,
  })));
}

// The list shows the project with its length and picture, renames it and deletes it.
async function projectsList(page, id) {
  page.on('dialog', (dialog) => dialog.accept(dialog.type() === 'prompt' ? 'Harbour talk' : undefined));
  await page.click('#projectsBtn');
  await page.locator('#projRows .projThumb').first().waitFor();
  await page.waitForFunction(() => document.querySelector('#projRows .projThumb')?.complete);
  const [row] = await listRows(page);
  assert.match(row.text, /^speech 0:0\d · changed (just now|1 minute ago)$/);
  assert.equal(row.thumb, 320);
  await page.click(`#projRows [data-act="rename"][data-id="${id}"]`);
  await page.waitForFunction(() => document.querySelector('#projRows .projText b')?.textContent === 'Harbour talk');
  await page.click(`#projRows [data-act="delete"][data-id="${id}"]`);
  await page.waitForFunction(() => document.getElementById('projListNote').textContent.startsWith('No saved projects'));
}

async function continueLast(page) {
  await page.click('#projContinue');
  await page.waitForFunction(() => document.documentElement.dataset.projectOpened || document.getElementById('errList').textContent);
  const errors = await page.locator('#errList').textContent();
  assert.ok(await page.evaluate(() => document.documentElement.dataset.projectOpened), errors);
}

test('a project saved while editing comes back whole after the browser is gone, with the app on another port', async (t) => {
  let before;
  // The browser of the first session dies without closing anything.
  const first = await launchKillableChromium();
  await withPage(t, first.browser, source.url, async (page) => {
    await makeProject(page);
    const { id, saved } = await savedHolding(page, EDITED);
    assert.match(id, /^[a-z0-9][a-z0-9-]{0,63}$/);
    assert.equal(JSON.parse(saved).layers.list[0].text, 'Saved title');
    before = { id, saved, pixels: await previewPixels(page) };
    await first.kill();
  });
  const firstUrl = shell.url;
  await stopApp();
  await startApp();
  assert.notEqual(shell.url, firstUrl);

  // The app's own page, in the Studio: the offer heads the new-video screen, which goes once the
  // project is back.
  await withPage(t, browser, shell.url, async (page) => {
    const offer = page.locator('#edStart .esBox > #projResume #projContinue');
    await offer.waitFor();
    assert.match(await offer.textContent(), /^Continue your last video \(speech, (just now|1 minute ago)\)$/);
    await continueLast(page);
    assert.equal(await page.locator('#edStart').isHidden(), true);
    assert.deepEqual(await previewPixels(page), before.pixels);
  }, { studio: true });

  await withPage(t, browser, source.url, async (page) => {
    await continueLast(page);
    const after = JSON.parse(await describeNow(page));
    assert.deepEqual(after, JSON.parse(before.saved));
    assert.deepEqual(await previewPixels(page), before.pixels);
    await projectsList(page, before.id);
    const state = await page.evaluate(async () => {
      const { S, ED } = await import('/core/state.js');
      return {
        captions: S.captions.map((c) => c.text), grade: document.getElementById('grade').value, locked: S.scenes.map((s) => s.locked),
        layers: ED.layers.length, pool: S.pool.length,
        music: S.music.files.map((f) => [f.name, Math.round(f.buffer?.duration)]), musicVolume: S.music.settings.volume,
      };
    });
    assert.deepEqual(state, {
      captions: ['Hello there.', EDITED], grade: 'teal', locked: [false, true], layers: 1, pool: 2, music: [['calm tune.wav', 2]], musicVolume: 40,
    });
  });
});

// The two videos' sound, frame by frame, and the lowest likeness of their pictures: the encoder's
// own rounding differs a little from one run to the next, a changed picture by far more.
function compareVideos(a, b) {
  const sound = (file) => execFileSync('ffmpeg', ['-v', 'error', '-i', file, '-map', '0:a', '-f', 'framemd5', '-']).toString();
  const { stderr } = spawnSync('ffmpeg', ['-i', a, '-i', b, '-lavfi', '[0:v][1:v]psnr', '-f', 'null', '-'], { encoding: 'utf8' });
  const psnr = / min:([\d.]+|inf)/.exec(stderr);
  return { sameSound: sound(a) === sound(b), lowestPsnr: psnr && Number(psnr[1].replace('inf', 'Infinity')) };
}

test('a project saved while its video exports gives the same video as an export without a save', async (t) => {
  await withPage(t, browser, source.url, async (page) => {
    await loadVoice(page, join(voices.dir, 'speech.wav'));
    await solidScenes(page);
    await savedHolding(page, 'speech.wav');
    await useExportWorld(page);
    const quiet = await page.evaluate(() => window.exportWorld.exportNow());
    await saveLastVideo(page, join(voices.dir, 'quiet.mp4'));
    const busy = await page.evaluate(async () => {
      const { S, exportNow } = window.exportWorld;
      const { noteProjectChange } = await import('/project/changes.js');
      const { leaveProject } = await import('/project/autosave.js');
      let savesWhileExporting = 0;
      window.addEventListener('sonavela:project-saved', () => { if (S.exporting) savesWhileExporting += 1; });
      // A change that the video does not show, saved at once while the export runs.
      let saving = null;
      const { failure } = await exportNow(() => {
        if (saving) return;
        S.scrubT += 0.5;
        noteProjectChange();
        saving = leaveProject();
      });
      await saving;
      return { failure, savesWhileExporting };
    });
    await saveLastVideo(page, join(voices.dir, 'saving.mp4'));
    assert.deepEqual([quiet.failure, busy.failure, busy.savesWhileExporting], [null, null, 1]);
    const { sameSound, lowestPsnr } = compareVideos(join(voices.dir, 'quiet.mp4'), join(voices.dir, 'saving.mp4'));
    assert.ok(sameSound);
    assert.ok(lowestPsnr > 60, `lowest PSNR ${lowestPsnr} dB`);
  });
});
