// The Studio's export dialog as a user drives it: the real fast export of a project of still
// pictures over a spoken voiceover, read back by ffprobe; stopping early; a failure and "Try
// again"; and the note when there is nothing to export yet.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { loadVoice, makeStills, probe, saveLastVideo, useExportWorld } from './support/fast-export-world.js';
import { leaveStartScreen } from './support/start-screen.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({ voice: true, files: makeStills });
const SHOTS = resolve(import.meta.dirname, '..', '..', 'test-artifacts', 'studio');
const NAME = /^brovik-\d{8}-\d{4}(-first15s)?(-part)?\.mp4$/;

let out;
before(async () => {
  out = await mkdtemp(join(tmpdir(), 'sonavela-studio-export-'));
  await mkdir(SHOTS, { recursive: true });
});
after(() => rm(out, { recursive: true, force: true }));

const shoot = (page, name) => page.screenshot({ path: join(SHOTS, `${name}.png`) });

// Which parts of the dialog show, and what they say.
const dialog = (page) => page.evaluate(() => {
  const el = (id) => document.getElementById(id);
  const shown = ['edExp', 'exOpts', 'exProg', 'exStop', 'exDone', 'exRetry', 'exEnd'].filter((id) => el(id).checkVisibility());
  return {
    shown,
    fields: ['exRes', 'exFps', 'exBit', 'exRange'].map((id) => el(id).value),
    message: el('exMsg').textContent,
    messageHtml: el('exMsg').innerHTML,
    bar: el('exFill').style.width,
    hardware: el('exHw').textContent,
    file: el('exFile').textContent,
    size: el('exSize').textContent,
    link: [el('exDl').getAttribute('href'), el('exDl').getAttribute('download')],
  };
});

// Records every combination of shown parts while the dialog changes, from now on.
const watchParts = (page) => page.evaluate(() => {
  window.partsSeen = [];
  const ids = ['exOpts', 'exProg', 'exStop', 'exDone', 'exRetry', 'exEnd'];
  const note = () => window.partsSeen.push(ids.filter((id) => document.getElementById(id).checkVisibility()).join(' '));
  window.fillsSeen = [];
  new MutationObserver(() => {
    note();
    window.fillsSeen.push(document.getElementById('exFill').style.width);
  }).observe(document.getElementById('edExp'), { attributes: true, subtree: true, childList: true, characterData: true });
});

async function chooseAndExport(page, choices) {
  for (const [id, value] of Object.entries(choices)) await page.selectOption(`#${id}`, value);
  await watchParts(page);
  await page.click('#exGo');
}

const finished = (page) => page.waitForFunction(() => !document.getElementById('exEnd').hidden, null, { timeout: 120000 });

test('exporting from the Studio', async (t) => {
  await suite.open(t, async (page) => {
    await leaveStartScreen(page);

    await t.test('with no scenes the dialog stays shut and says what to do', async () => {
      await page.click('#edExport');
      const got = await page.evaluate(() => ({
        toast: document.getElementById('edToast').textContent,
        toastShown: !document.getElementById('edToast').hidden,
        dialog: !document.getElementById('edExp').hidden,
      }));
      assert.deepEqual(got, { toast: 'Make a video first (New video)', toastShown: true, dialog: false });
    });

    await loadVoice(page, join(suite.dir, 'speech.wav'));
    await useExportWorld(page);
    await page.evaluate(async () => {
      // One encoder, so the part kept by a stop ends near the progress shown when it was pressed;
      // where a segmented export's stop lands is that export's own test.
      (await import('/export/export-segments.js')).segmentSetting.count = 1;
      await window.exportWorld.stills();
      for (const [id, value] of Object.entries({ outRes: '720', fps: '24', bitrate: '4000', renderRange: 'full' })) window.exportWorld.set(id, value);
    });

    await t.test('the dialog opens with the classic choices and exports an MP4 that ffprobe reads', async () => {
      await page.click('#edExport');
      const opened = await dialog(page);
      assert.deepEqual(opened.shown, ['edExp', 'exOpts']);
      assert.deepEqual(opened.fields, ['720', '24', '4000', 'full']);
      await shoot(page, 'export-options');

      const download = page.waitForEvent('download', { timeout: 120000 });
      await chooseAndExport(page, { exRange: '15', exFps: '30' });
      await page.waitForFunction(() => /^Exporting/.test(document.getElementById('exMsg').textContent));
      await shoot(page, 'export-running');
      await finished(page);
      const done = await dialog(page);
      await shoot(page, 'export-done');
      const state = await page.evaluate(() => {
        const { S } = window.exportWorld;
        return { duration: S.duration, name: S.lastVideoName, url: S.lastVideoURL, classic: ['fps', 'renderRange', 'outRes', 'bitrate', 'makeMode'].map((id) => document.getElementById(id).value),
          stored: localStorage.getItem('sonavela.outRes'), size: document.getElementById('dlSize').textContent, seen: window.partsSeen, fills: window.fillsSeen };
      });
      assert.match(state.name, NAME);
      assert.ok(state.name.includes('-first15s'), state.name);
      assert.equal((await download).suggestedFilename(), state.name);
      assert.deepEqual(state.classic, ['30', '15', '720', '4000', 'fast']);
      assert.equal(state.stored, '720');
      // While it ran, the stop button was all it offered.
      const running = state.seen.filter((parts) => parts.includes('exStop'));
      assert.ok(running.length > 0);
      assert.ok(running.every((parts) => parts === 'exProg exStop'), running.join(' | '));
      // The classic bar was mirrored on the way.
      assert.ok(state.fills.some((w) => parseFloat(w) > 0 && parseFloat(w) < 100), state.fills.join(' '));
      assert.deepEqual(done.shown, ['edExp', 'exProg', 'exDone', 'exEnd']);
      assert.equal(done.file, state.name);
      assert.equal(done.size, state.size);
      assert.deepEqual(done.link, [state.url, state.name]);
      assert.equal(done.bar, '100%');
      assert.match(done.message, /^Done! Saved “/);
      assert.ok(['graphics card', 'processor'].includes(done.hardware), done.hardware);

      const found = await probe(await saveLastVideo(page, join(out, 'fifteen.mp4')));
      assert.deepEqual([found.video.codec, found.video.width, found.video.height, found.video.frames], ['h264', 1280, 720, Math.round(state.duration * 30)]);
      assert.equal(found.audio.codec, 'opus');

      await page.click('#exClose');
      assert.equal((await dialog(page)).shown.includes('edExp'), false);
    });

    await t.test('"Stop and save what is made" keeps a playable "-part" file', async () => {
      await page.click('#edExport');
      await chooseAndExport(page, { exRange: 'full' });
      await page.waitForFunction(() => /^Exporting 0:0[2-4]/.test(document.getElementById('exMsg').textContent), null, { timeout: 120000 });
      await page.click('#exStop');
      await finished(page);
      const done = await dialog(page);
      const name = await page.evaluate(() => window.exportWorld.S.lastVideoName);
      assert.match(name, /-part\.mp4$/);
      assert.deepEqual(done.shown, ['edExp', 'exProg', 'exDone', 'exEnd']);
      assert.match(done.message, /^Stopped early — saved what was made\./);
      const found = await probe(await saveLastVideo(page, join(out, 'part.mp4')));
      assert.equal(found.video.codec, 'h264');
      assert.ok(found.video.frames > 0 && found.video.frames < 4.5 * 30, String(found.video.frames));
      await page.click('#exClose');
    });

    await t.test('a failure shows its reason as text and one "Try again", which goes back to the choices', async () => {
      const BAD = 'the <b>encoder</b> broke';
      await page.evaluate((message) => {
        window.realEncode = VideoEncoder.prototype.encode;
        VideoEncoder.prototype.encode = () => { throw new Error(message); };
      }, BAD);
      for (let round = 0; round < 2; round++) {
        await page.click('#edExport');
        await chooseAndExport(page, { exRange: '15' });
        await finished(page);
        const failed = await dialog(page);
        if (round === 0) await shoot(page, 'export-failed');
        const status = await page.evaluate(() => document.getElementById('renderStatus').textContent);
        assert.deepEqual(failed.shown, ['edExp', 'exProg', 'exRetry', 'exEnd']);
        assert.ok(status.includes(BAD), status);
        assert.equal(failed.message, status);
        assert.ok(!failed.messageHtml.includes('<b>'), failed.messageHtml);
        const retries = await page.locator('#edExp button:visible', { hasText: 'Try again' }).count();
        assert.equal(retries, 1);
        await page.click('#exRetry');
        assert.deepEqual((await dialog(page)).shown, ['edExp', 'exOpts']);
        await page.click('#exCancel');
      }
      await page.evaluate(() => { VideoEncoder.prototype.encode = window.realEncode; });
    });
  }, { studio: true });
});
