// Step 9's checks run and report in the app: the real shell with its Agnes relay at a fake, the
// page's direct calls (package CDN, model hub, free pictures, Gemini) answered by request routing,
// and anything unrouted failing as offline.
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { after, before, beforeEach, test } from 'node:test';
import { GEMINI_TEXT_MODELS } from '../../page/ai/gemini.js';
import { KEY_MARK } from '../../page/ai/mask-keys.js';
import { ASR_CDN } from '../../page/asr/libs.js';
import { VERSION } from '../../page/core/constants.js';
import { MODEL_HUB } from '../../page/diagnostics/service-probes.js';
import { fakeGemini, geminiParts, makePictures, startFakeAgnes, typeKeys } from './support/ai-world.js';
import { builtPagePath } from './support/built-page.js';
import { launchChromium } from './support/chromium.js';
import { withPage } from './support/page.js';
import { WAITS_FOR_PAGE, freePicture, pictureServices, routePictureServices } from './support/picture-world.js';
import { startShell } from './support/shell.js';

const AGNES_KEY = 'sk-agnes-diag-4711';
const GEMINI_KEY = 'AIza-gemini-diag/0815+x';
const MODELS = '/v1/models';
const CLIPBOARD = ['clipboard-read', 'clipboard-write'];

let agnes;
let shell;
let browser;
let pictures;

before(async () => {
  pictures = await makePictures();
  agnes = await startFakeAgnes();
  shell = await startShell({ env: { BROVIK_AGNES_BASE: agnes.base } });
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await shell?.stop();
  await agnes?.stop();
});

beforeEach(() => agnes.reset());

// The speech engine's package description and the speech model's settings, as their sites give them.
async function routeSpeechSites(page) {
  const cors = { 'access-control-allow-origin': '*' };
  await page.route(`${ASR_CDN}@3/package.json`, (route) =>
    route.fulfill({ headers: { ...cors, 'content-type': 'application/json' }, body: '{"name":"@huggingface/transformers","version":"3.8.1"}' }));
  await page.route(`${MODEL_HUB}/Xenova/whisper-base.en/resolve/main/config.json`, (route) =>
    route.fulfill({ headers: { ...cors, 'content-type': 'application/json' }, body: '{"model_type":"whisper"}' }));
}

// Every outside service answering as it does when all is well; the free picture only once
// `answerPicture()` is called.
async function routeHealthyWorld(page) {
  await routeSpeechSites(page);
  const services = pictureServices();
  let answerPicture;
  const picture = new Promise((resolve) => { answerPicture = () => resolve(freePicture(pictures.photo, 'image/png')); });
  services.script = () => picture;
  await routePictureServices(page, services);
  const gemini = fakeGemini();
  gemini.queue(GEMINI_TEXT_MODELS[0], geminiParts([{ text: 'OK' }]));
  await gemini.attach(page);
  agnes.queue(MODELS, { json: { object: 'list', data: [{ id: 'agnes-3.0-flash' }, { id: 'agnes-image-1' }] } });
  return { services, answerPicture };
}

async function startChecks(page) {
  await page.click('#runChecks');
}

// Presses "Run checks" and gives the report's lines once the button is back.
async function runChecks(page) {
  await startChecks(page);
  return checksDone(page);
}

async function checksDone(page) {
  await page.waitForFunction(() => {
    const out = document.getElementById('diagOut').textContent;
    return !document.getElementById('runChecks').disabled && /\n(Checks finished\.|\[FAIL\] Checks stopped: .*)$/.test(out);
  }, null, WAITS_FOR_PAGE);
  return page.$eval('#diagOut', (out) => out.textContent.split('\n'));
}

async function copyReport(page) {
  await page.click('#copyReport');
  await page.waitForFunction(() => document.getElementById('copyReport').textContent !== 'Copy report');
  return page.$eval('#copyReport', (button) => button.textContent);
}

function onApp(t, run, options) {
  return withPage(t, browser, shell.url, async (page, log) => {
    await page.waitForFunction(() => document.getElementById('modeText').textContent !== '');
    await run(page, log);
  }, options);
}

test('with every service answering, the whole report, line by line', async (t) => {
  await onApp(t, async (page) => {
    const { services, answerPicture } = await routeHealthyWorld(page);
    await typeKeys(page, { agnesKey: AGNES_KEY, geminiKey: GEMINI_KEY });
    await startChecks(page);
    // Mid-run: the lines so far are shown and the button stays off.
    await services.until(() => services.asked.length === 1);
    const midway = await page.$eval('#diagOut', (out) => out.textContent.split('\n').at(-1));
    assert.equal(midway, 'Testing the free AI picture service with a tiny picture (can take up to a minute)…');
    assert.equal(await page.$eval('#runChecks', (button) => button.disabled), true);
    answerPicture();
    const lines = await checksDone(page);
    const userAgent = await page.evaluate(() => navigator.userAgent);
    const host = new URL(shell.url).host;
    assert.match(lines[0], new RegExp(`^Sonavela ${VERSION.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')} — \\S`));
    assert.deepEqual(lines.slice(1), [
      `Browser: ${userAgent}`,
      `[PASS] Page is served by the local App server at ${host}. The clip proxy answered.`,
      '[PASS] Chrome-based browser.',
      '[PASS] Video recorder: WebM VP9 + Opus supported',
      '[PASS] Canvas capture: works, frames can be pushed one by one',
      '[PASS] Web Audio: available',
      '[PASS] Fast export (MP4): ready — H.264 video, Opus sound.',
      '[PASS] Screen wake lock: available (the computer will not sleep mid-render)',
      '[PASS] Caption fonts: built in',
      '[PASS] Transcription speed: can use 1 processor core',
      '[PASS] Speech engine download site: reachable',
      '[PASS] Speech model site (huggingface.co): reachable — model Xenova/whisper-base.en',
      '[INFO] Speech engine: not started in this session yet.',
      '[WARN] Graphics card speed-up: not available — the processor is used (slower)',
      'Testing the free AI picture service with a tiny picture (can take up to a minute)…',
      `[PASS] Free AI picture service: answered with ${Math.max(1, Math.round(pictures.photo.length / 1e3))} KB (image/png)`,
      '[PASS] Agnes AI key works — 2 models available (script, pictures, video).',
      '[PASS] Gemini key works.',
      '[WARN] Pexels stock video: not connected (owner: add PEXELS_API_KEY in Cloudflare Variables). Optional — only needed for the stock-video source.',
      '[PASS] Picture generators ready: 4 (they are tried one after another, so a picture almost never fails).',
      '[WARN] Cloudflare AI pictures: not connected (owner: Settings → Bindings → Workers AI, name AI). Optional, but it avoids the Agnes busy/1015 problem.',
      'Checks finished.',
    ]);
    assert.deepEqual(agnes.asked.map(({ url, headers }) => [url, headers.authorization]), [['/v1/models?all=true', `Bearer ${AGNES_KEY}`]]);
  });
});

test('offline and without keys: the failures, and the next run lists them as a problem', async (t) => {
  await onApp(t, async (page) => {
    const first = await runChecks(page);
    const failures = [
      '[FAIL] Speech engine download site (cdn.jsdelivr.net) could not be reached (Failed to fetch). Transcription needs internet the first time.',
      '[FAIL] Speech model site (huggingface.co) could not be reached. Transcription needs internet the first time.',
    ];
    for (const line of [
      ...failures,
      '[WARN] Free picture service could not be reached (Failed to fetch). Agnes and Gemini pictures still work.',
      '[WARN] Agnes AI key: none. It is needed for the AI pictures and AI video clips.',
      '[WARN] Picture generators ready: 2 (they are tried one after another, so a picture almost never fails).',
    ]) assert.ok(first.includes(line), line);
    assert.equal(first.filter((line) => line.startsWith('[FAIL]')).length, failures.length, first.join('\n'));
    assert.ok(!first.some((line) => /^\[(PASS|FAIL)\] Gemini/.test(line)), 'no Gemini line without a Gemini key');
    assert.ok(!first.includes('Problems seen in this session:'));

    const second = await runChecks(page);
    const problems = second.slice(second.indexOf('Problems seen in this session:') + 1, -1);
    assert.equal(second[second.indexOf('Problems seen in this session:') - 1], '');
    assert.match(problems.at(-1), /^\[INFO\] \S.* Run checks found 2 problems$/);
    assert.equal(second.at(-1), 'Checks finished.');
  });
});

test('keys echoed by Agnes and Gemini reach neither the report nor the clipboard', async (t) => {
  await onApp(t, async (page) => {
    await page.context().grantPermissions(CLIPBOARD, { origin: shell.url });
    await routeSpeechSites(page);
    const gemini = fakeGemini();
    for (const model of GEMINI_TEXT_MODELS) gemini.queue(model, { status: 409, json: { error: { message: `Key ${GEMINI_KEY} is on hold` } } });
    await gemini.attach(page);
    const markup = '<img src=x onerror="window.injected = 1">';
    agnes.queue(MODELS, { status: 500, json: { error: { message: `bad key ${AGNES_KEY} / ${encodeURIComponent(AGNES_KEY)} ${markup}` } } });
    await typeKeys(page, { agnesKey: AGNES_KEY, geminiKey: GEMINI_KEY });
    const lines = await runChecks(page);
    assert.ok(lines.includes(`[FAIL] Agnes AI: Agnes answered 500: bad key ${KEY_MARK} / ${KEY_MARK} ${markup}`), lines.join('\n'));
    assert.ok(lines.includes(`[FAIL] Gemini: Gemini answered 409: Key ${KEY_MARK} is on hold`), lines.join('\n'));
    // Outside text is shown as text, never as markup.
    assert.deepEqual(await page.$eval('#diagOut', (out) => [out.childElementCount, window.injected]), [0, undefined]);
    assert.equal(await copyReport(page), 'Copied');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, lines.join('\n'));
    for (const secret of [AGNES_KEY, GEMINI_KEY, encodeURIComponent(GEMINI_KEY), encodeURIComponent(AGNES_KEY)]) {
      assert.ok(!copied.includes(secret), `${secret} in the report`);
    }
  });
});

test('the page opened as a file starts its report with the file-mode failure', async (t) => {
  await withPage(t, browser, pathToFileURL(await builtPagePath()).href, async (page) => {
    const lines = await runChecks(page);
    assert.equal(lines.find((line) => /^\[(PASS|WARN|FAIL|INFO)\]/.test(line)),
      '[FAIL] Page was opened as a file. Online footage will not reach the render. Start from “Start Sonavela.bat”.');
  });
});

test('copy before any run: the summary, through the clipboard, the fallback, or neither', async (t) => {
  const refuseClipboard = () => {
    navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
  };
  await onApp(t, async (page) => {
    await page.context().grantPermissions(CLIPBOARD, { origin: shell.url });
    const userAgent = await page.evaluate(() => navigator.userAgent);
    const summary = `Sonavela ${VERSION} — checks not run yet. Mode: server. ${userAgent}`;
    const areas = () => page.$$eval('textarea', (all) => all.filter((area) => !area.id).length);
    const before = await areas();

    assert.equal(await copyReport(page), 'Copied');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), summary);
    await page.waitForFunction(() => document.getElementById('copyReport').textContent === 'Copy report');

    await page.evaluate(() => navigator.clipboard.writeText('something else'));
    await page.evaluate(refuseClipboard);
    assert.equal(await copyReport(page), 'Copied');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), summary);
    assert.equal(await areas(), before);
    await page.waitForFunction(() => document.getElementById('copyReport').textContent === 'Copy report');

    await page.evaluate(() => { document.execCommand = () => false; });
    assert.equal(await copyReport(page), 'Copy failed — select the text and copy it');
    assert.equal(await areas(), before);
    await page.evaluate(() => { document.execCommand = () => { throw new Error('no copy'); }; });
    await page.waitForFunction(() => document.getElementById('copyReport').textContent === 'Copy report');
    assert.equal(await copyReport(page), 'Copy failed — select the text and copy it');
    assert.equal(await areas(), before);
  });
});

test('a graphics card switched off is reported, and after the reset it is asked again', async (t) => {
  await onApp(t, async (page) => {
    await page.evaluate(() => {
      localStorage.setItem('sonavela.gpuBad', '1');
      window.adapterAsks = 0;
      const ask = navigator.gpu.requestAdapter.bind(navigator.gpu);
      navigator.gpu.requestAdapter = (...args) => { window.adapterAsks += 1; return ask(...args); };
    });
    const off = await runChecks(page);
    assert.ok(off.includes('[WARN] Graphics card speed-up: switched off after it failed once (the processor is used; press “Reset graphics card” below to try again)'), off.join('\n'));
    assert.equal(await page.evaluate(() => window.adapterAsks), 0);

    await page.click('#resetGpu');
    assert.equal(await page.evaluate(() => localStorage.getItem('sonavela.gpuBad')), null);
    const again = await runChecks(page);
    assert.ok(again.includes('[WARN] Graphics card speed-up: not available — the processor is used (slower)'), again.join('\n'));
    assert.equal(await page.evaluate(() => window.adapterAsks), 1);
  });
});
