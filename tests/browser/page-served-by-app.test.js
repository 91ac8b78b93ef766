// The editor page as the real executable serves it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { scriptFaces } from '../../page/captions/script-fonts.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({ server: 'shell' });

const read = (page, ids) =>
  page.evaluate((list) => Object.fromEntries(list.map((id) => [id, document.getElementById(id).value])), ids);

test('the app server gets the green bar and the version stamp', async (t) => {
  await suite.open(t, async (page) => {
    await page.waitForSelector('#modeBar.green');
    const host = new URL(suite.url).host;
    assert.equal(await page.textContent('#modeText'), `Sonavela app is running — everything works. (${host})`);
    assert.equal(await page.textContent('#verStamp'), 'v1.0 · build 2026-10-04');
    assert.equal(await page.title(), 'Sonavela');
    assert.equal(await page.locator('section.step').count(), 9);
  });
});

test('the page carries a model worker that answers requests', async (t) => {
  await suite.open(t, async (page) => {
    const reply = await page.evaluate(() => new Promise((resolve, reject) => {
      const source = document.getElementById('workerSrc').textContent;
      const worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })), { type: 'module' });
      worker.onmessage = (e) => resolve(e.data);
      worker.onerror = (e) => reject(new Error(e.message || 'worker failed to start'));
      worker.postMessage({ type: 'run', id: 7 });
    }));
    assert.equal(reply.type, 'error');
    assert.equal(reply.id, 7);
  });
});

test('every script font the captions may ask for loads in the page from the app', async (t) => {
  await suite.open(t, async (page) => {
    const faces = scriptFaces().map(({ font, weight, file }) => ({ family: font.family, weight, file }));
    const loaded = await page.evaluate((list) => Promise.all(list.map(async ({ family, weight, file }) => {
      const face = new FontFace(`${family} check`, `url("fonts/${file}") format("woff2")`, { weight: String(weight) });
      await face.load();
      return face.status;
    })), faces);
    assert.deepEqual(loaded, faces.map(() => 'loaded'));
  });
});

test('the error bar keeps the last 6 errors and ignores ResizeObserver loops', async (t) => {
  await suite.open(t, async (page) => {
    await page.evaluate(() => {
      const raise = (message) => setTimeout(() => { throw new Error(message); });
      raise('ResizeObserver loop completed with undelivered notifications.');
      for (let i = 1; i <= 6; i++) raise(`boom ${i}`);
      setTimeout(() => Promise.reject(new Error('late failure')));
    });
    await page.waitForFunction(() => document.getElementById('errList').textContent.includes('late failure'));
    const lines = await page.locator('#errList li').allTextContents();
    assert.equal(lines.length, 6);
    assert.match(lines[0], / — Uncaught Error: boom 2 \(line \d+\)$/);
    assert.match(lines[4], / — Uncaught Error: boom 6 \(line \d+\)$/);
    assert.match(lines[5], / — Unfinished task failed: late failure$/);
    assert.ok(await page.isVisible('#errBar'));

    await page.click('#errDismiss');
    assert.equal(await page.isVisible('#errBar'), false);
    assert.equal(await page.locator('#errList li').count(), 0);
  }, { allowPageErrors: true });
});

test('controls start from their defaults and come back from storage', async (t) => {
  await suite.open(t, async (page) => {
    const ids = ['theme', 'makeMode', 'outRes'];
    assert.deepEqual(await read(page, ids), { theme: 'cinematic dark moody', makeMode: 'fast', outRes: '1080' });

    await page.fill('#theme', 'neon city nights');
    await page.press('#theme', 'Tab');
    await page.evaluate(() => {
      localStorage.setItem('sonavela.makeMode', 'record');
      localStorage.setItem('sonavela.outRes', '720');
    });
    await page.reload();
    assert.deepEqual(await read(page, ids), { theme: 'neon city nights', makeMode: 'record', outRes: '720' });
  });
});

test('stored choices the lists do not offer are ignored', async (t) => {
  await suite.open(t, async (page) => {
    await page.evaluate(() => {
      localStorage.setItem('sonavela.outRes', '480');
      localStorage.setItem('sonavela.makeMode', 'slow');
      localStorage.setItem('sonavela.theme', '');
    });
    await page.reload();
    assert.deepEqual(await read(page, ['theme', 'makeMode', 'outRes']), {
      theme: 'cinematic dark moody',
      makeMode: 'fast',
      outRes: '1080',
    });
  });
});

test('general controls: re-analyze without a voiceover, reset to template', async (t) => {
  await suite.open(t, async (page) => {
    assert.equal(await page.isVisible('#vadStats'), false);
    await page.click('#reanalyze');
    assert.equal(await page.textContent('#vadStats'), 'Load a voiceover first.');
    assert.equal(await page.getAttribute('#vadStats', 'class'), 'status warn');

    await page.fill('#ovSize', '12.5');
    await page.fill('#ovPos', '40');
    await page.fill('#ovX', '-10');
    await page.click('#resetTpl');
    assert.deepEqual(await read(page, ['ovSize', 'ovPos', 'ovX']), { ovSize: '0', ovPos: '0', ovX: '0' });
  });
});
