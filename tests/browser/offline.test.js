// The app after its first use, with no route to any outside address: the speech engine comes from
// the app itself, model files from its model cache (on the first start through it from a stand-in
// for the model hub, on a second start with the hub gone from disk alone), and the caption
// templates draw in their own fonts.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { engineSources } from '../../page/asr/libs.js';
import { tplFont } from '../../page/captions/font.js';
import { TEMPLATES } from '../../page/captions/templates.js';
import { launchChromium } from './support/chromium.js';
import { withPage } from './support/page.js';
import { startShell } from './support/shell.js';

const MODEL = 'sonavela-test/tiny-depth';
// A depth model whose weights are no model at all: the engine reads its description, then its
// WebAssembly runtime refuses the weights, which shows every file was found.
const MODEL_FILES = {
  'config.json': JSON.stringify({ model_type: 'dpt' }),
  'preprocessor_config.json': JSON.stringify({ image_processor_type: 'DPTImageProcessor', do_resize: false }),
  'onnx/model.onnx': 'these bytes are not a model',
};

function startFakeHub() {
  const asked = [];
  const server = createServer((req, res) => {
    asked.push(req.url);
    const prefix = `/${MODEL}/resolve/main/`;
    const body = req.url.startsWith(prefix) ? MODEL_FILES[req.url.slice(prefix.length)] : undefined;
    if (body === undefined) return res.writeHead(404).end('Entry not found');
    res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': Buffer.byteLength(body) });
    res.end(body);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done({
    url: `http://127.0.0.1:${server.address().port}`,
    asked,
    stop: () => new Promise((closed) => {
      server.closeAllConnections();
      server.close(closed);
    }),
  })));
}

const isLoopback = (url) => ['blob:', 'data:'].includes(new URL(url).protocol) || new URL(url).hostname === '127.0.0.1';

let browser;
let dataHome;
before(async () => {
  browser = await launchChromium();
  dataHome = await mkdtemp(join(tmpdir(), 'sonavela-offline-'));
});
after(async () => {
  await browser?.close();
  await rm(dataHome, { recursive: true, force: true });
});

// One model load by the page's own worker source, with the sources the page uses in the app.
function loadModel(page, sources) {
  return page.evaluate((request) => new Promise((resolve, reject) => {
    const source = document.getElementById('workerSrc').textContent;
    const worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })), { type: 'module' });
    worker.onmessage = (e) => e.data.type !== 'dl' && resolve(e.data);
    worker.onerror = (e) => reject(new Error(e.message || 'worker failed to start'));
    worker.postMessage(request);
  }), { type: 'loadDepth', models: [[MODEL, 'fp32']], device: 'wasm', threads: 1, ...sources });
}

async function onApp(t, app, run) {
  await withPage(t, browser, app.url, run);
}

test('the engine comes from the app and the model files from its cache, also with the hub gone', async (t) => {
  const hub = await startFakeHub();
  const cached = join(dataHome, 'sonavela', 'models', 'huggingface.co', ...MODEL.split('/'), 'resolve', 'main');
  let firstError = '';
  const first = await startShell({ dataHome, env: { BROVIK_HUB_BASE: hub.url } });
  try {
    await onApp(t, first, async (page, log) => {
      const reply = await loadModel(page, engineSources(first.url, true));
      assert.equal(reply.type, 'error');
      assert.match(reply.message, /protobuf/i, 'the runtime got as far as reading the weights');
      firstError = reply.message;
      for (const file of ['transformers.min.js', 'ort-wasm-simd-threaded.jsep.wasm']) {
        assert.ok(log.requests.includes(`${first.url}engine/${file}`), file);
      }
      assert.deepEqual(log.requests.filter((url) => !isLoopback(url)), [], 'nothing was asked of the internet');
    });
  } finally {
    await first.stop();
    await hub.stop();
  }
  assert.deepEqual(hub.asked.sort(), Object.keys(MODEL_FILES).map((file) => `/${MODEL}/resolve/main/${file}`).sort());
  for (const file of Object.keys(MODEL_FILES)) assert.ok(existsSync(join(cached, file)), file);

  const second = await startShell({ dataHome, env: { BROVIK_HUB_BASE: hub.url } });
  try {
    await onApp(t, second, async (page, log) => {
      const reply = await loadModel(page, engineSources(second.url, true));
      assert.deepEqual([reply.type, reply.message], ['error', firstError], 'the same files, from disk');
      assert.deepEqual(log.requests.filter((url) => !isLoopback(url)), []);
    });
  } finally {
    await second.stop();
  }
});

test('every caption template draws in its own font, served by the app', async (t) => {
  const app = await startShell({ dataHome });
  try {
    await onApp(t, app, async (page) => {
      const fonts = TEMPLATES.map((tpl) => ({
        id: tpl.id,
        own: tplFont(tpl, 72),
        fallback: tplFont({ ...tpl, font: 'no such font' }, 72),
      }));
      const drawn = await page.evaluate(async (list) => {
        const pixels = (font) => {
          const canvas = Object.assign(document.createElement('canvas'), { width: 360, height: 120 });
          const g = canvas.getContext('2d', { willReadFrequently: true });
          g.font = font;
          g.fillText('Rag&Qy', 10, 90);
          return g.getImageData(0, 0, 360, 120).data.join(',');
        };
        await Promise.all(list.map(({ own }) => document.fonts.load(own, 'Rag&Qy')));
        return list.map(({ id, own, fallback }) => ({ id, differs: pixels(own) !== pixels(fallback) }));
      }, fonts);
      assert.deepEqual(drawn, fonts.map(({ id }) => ({ id, differs: true })));
    });
  } finally {
    await app.stop();
  }
});
