// The page's Agnes client in Chromium: through the real shell's relay to a fake Agnes API, and
// straight to the API from a page opened as a file. Picture links are answered by the outside
// world, as the relay's proxy and by request routing.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, beforeEach, describe, test } from 'node:test';
import { AGNES_KEY_REJECTED, AGNES_NEEDS_APP, NO_WRITER_KEY } from '../../page/ai/ai-errors.js';
import { KEY_MARK } from '../../page/ai/mask-keys.js';
import {
  callAi, fakeDirectAgnes, fakeGemini, makePictures, startFakeAgnes, typeKeys, useAiClients,
} from './support/ai-world.js';
import { builtPagePath } from './support/built-page.js';
import { launchChromium } from './support/chromium.js';
import { startOutsideWorld } from './support/media-world.js';
import { withPage } from './support/page.js';
import { startShell } from './support/shell.js';

const AGNES_KEY = 'sk-agnes-test-4711';
const GEMINI_KEY = 'AIza-gemini-test-0815';
const CHAT = '/v1/chat/completions';
const PAINT = '/v1/images/generations';
// Plain http on an Agnes host, so the relay reaches the world as its proxy; the https one the
// relay cannot reach through it, the browser can.
const PICTURE = 'http://ai.agnes-ai.com/pictures/1.png';
const SECURE_PICTURE = 'https://ai.agnes-ai.com/pictures/2.png';

const chatAnswer = (content) => ({ json: { choices: [{ message: { role: 'assistant', content } }] } });
const WEB_PAGE = { type: 'text/html', body: `<!doctype html><title>Not yet</title>${'<p>Still painting.</p>'.repeat(200)}` };

let pictures;
let world;
let agnes;
let shell;
let browser;

before(async () => {
  pictures = await makePictures();
  world = await startOutsideWorld();
  agnes = await startFakeAgnes();
  shell = await startShell({
    env: { BROVIK_AGNES_BASE: agnes.base, http_proxy: world.proxy, https_proxy: world.proxy, no_proxy: '127.0.0.1' },
  });
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await shell?.stop();
  await agnes?.stop();
  await world?.stop();
});

beforeEach(() => {
  world.reset();
  agnes.reset();
});

// Runs `run(page, { waits, gemini, log })` on the app's page with the AI clients in it and the
// given keys typed into their fields; `onWait` hears each of the clients' waits.
async function onApp(t, run, { keys = { agnesKey: AGNES_KEY }, onWait = () => {} } = {}) {
  await withPage(t, browser, shell.url, async (page, log) => {
    const waits = [];
    const gemini = fakeGemini();
    await world.attach(page);
    await gemini.attach(page);
    const mode = await useAiClients(page, (ms) => { waits.push(ms); return onWait(ms); });
    assert.equal(mode.serverOK, true);
    await typeKeys(page, keys);
    await run(page, { waits, gemini, log });
  });
}

describe('text through the app', () => {
  test('the relay carries the key as a bearer; a failed first model hands over to the second', async (t) => {
    agnes.queue(CHAT, { status: 500, json: { error: { message: 'overloaded' } } }, chatAnswer('Hello there'));
    await onApp(t, async (page, { waits }) => {
      assert.deepEqual(await callAi(page, 'agnesChat', 'Be brief.', 'Say hello.'), { value: 'Hello there' });
      assert.deepEqual(agnes.asked.map(({ method, url, headers }) => [method, url, headers.authorization, headers['x-agnes-key']]), [
        ['POST', CHAT, `Bearer ${AGNES_KEY}`, undefined],
        ['POST', CHAT, `Bearer ${AGNES_KEY}`, undefined],
      ]);
      const messages = [{ role: 'system', content: 'Be brief.' }, { role: 'user', content: 'Say hello.' }];
      assert.deepEqual(agnes.asked.map(({ body }) => body), [
        { model: 'agnes-3.0-flash', messages, temperature: 0.8, max_tokens: 4096 },
        { model: 'agnes-2.5-flash', messages, temperature: 0.8, max_tokens: 4096 },
      ]);
      assert.deepEqual(waits, []);
    });
  });

  test('empty answers, also ones that are not JSON, count as failures of each model', async (t) => {
    agnes.queue(CHAT, chatAnswer('   '), { type: 'text/html', body: '<html>ok</html>' });
    await onApp(t, async (page) => {
      assert.deepEqual(await callAi(page, 'agnesChat', 's', 'u', 900), { error: { message: 'Agnes returned an empty answer' } });
      assert.deepEqual(agnes.asked.map(({ body }) => [body.model, body.max_tokens]), [['agnes-3.0-flash', 900], ['agnes-2.5-flash', 900]]);
    });
  });

  test('a rejected key ends the call after one request', async (t) => {
    for (const status of [401, 403]) {
      agnes.reset();
      agnes.queue(CHAT, { status, json: { error: { message: `Invalid key ${AGNES_KEY}` } } });
      await onApp(t, async (page) => {
        assert.deepEqual(await callAi(page, 'agnesChat', 's', 'u'), { error: { message: AGNES_KEY_REJECTED, status } });
        assert.equal(agnes.asked.length, 1);
      });
    }
  });

  test('error answers carry their status and code', async (t) => {
    agnes.queue('/v1/videos', { status: 503, json: { error: { code: 'video_queue_full', message: 'full' } } });
    await onApp(t, async (page) => {
      assert.deepEqual(await callAi(page, 'agnesFetch', '/v1/videos', { method: 'POST', body: { prompt: 'p' } }), {
        error: { message: 'Agnes video queue is full right now.', status: 503, code: 'video_queue_full' },
      });
    });
  });

  test('an answer that does not come in time gives up', async (t) => {
    agnes.queue(CHAT, { hang: true });
    await onApp(t, async (page) => {
      assert.deepEqual(await callAi(page, 'agnesFetch', CHAT, { method: 'POST', body: {}, timeout: 300 }), {
        error: { message: 'Could not reach Agnes (timed out).' },
      });
      await agnes.arrived(1);
      assert.equal(agnes.held.length, 1);
    });
  });

  test('without a key nothing is sent', async (t) => {
    await onApp(t, async (page) => {
      assert.deepEqual(await callAi(page, 'agnesChat', 's', 'u'), { error: { message: 'NO_AGNES' } });
      assert.deepEqual(agnes.asked, []);
    }, { keys: { agnesKey: '   ' } });
  });
});

describe('the writer in the app', () => {
  test('asks Agnes first', async (t) => {
    agnes.queue(CHAT, chatAnswer('From Agnes'));
    await onApp(t, async (page, { gemini }) => {
      assert.deepEqual(await callAi(page, 'aiText', 's', 'u'), { value: 'From Agnes' });
      assert.deepEqual(gemini.asked, []);
    }, { keys: { agnesKey: AGNES_KEY, geminiKey: GEMINI_KEY } });
  });

  test('passes on Agnes\'s failure, not a missing Gemini key', async (t) => {
    // Agnes itself passes on its last model's failure.
    agnes.queue(CHAT, { status: 500, json: { message: 'busy' } }, { status: 502, json: { message: 'down' } });
    await onApp(t, async (page) => {
      assert.deepEqual(await callAi(page, 'aiText', 's', 'u'), { error: { message: 'Agnes answered 502: down', status: 502 } });
    });
  });

  test('says where to get a key when there is none', async (t) => {
    await onApp(t, async (page) => {
      assert.deepEqual(await callAi(page, 'aiText', 's', 'u'), { error: { message: NO_WRITER_KEY } });
      assert.equal(await page.evaluate(() => window.ai.hasTextAI()), false);
    }, { keys: {} });
  });
});

const painted = (entry) => ({ json: { created: 1, data: [entry] } });

describe('pictures through the app', () => {
  test('the size follows the video shape unless one is given; inline pictures are decoded', async (t) => {
    const cases = [['9:16', undefined, '768x1152'], ['1:1', undefined, '1024x1024'], ['16:9', undefined, '1152x768'], ['9:16', '640x640', '640x640']];
    await onApp(t, async (page) => {
      for (const [aspect, size, expected] of cases) {
        agnes.reset();
        agnes.queue(PAINT, painted({ b64_json: pictures.photo.toString('base64') }));
        await page.selectOption('#aspect', aspect);
        assert.deepEqual(await callAi(page, 'agnesImageBlob', 'a lighthouse', size), { value: pictures.photoInPage });
        assert.deepEqual(agnes.asked.map(({ body }) => body), [{ model: 'agnes-image-2.5-flash', prompt: 'a lighthouse', size: expected, n: 1 }]);
      }
    });
  });

  test('a picture link is fetched through the relay first, and directly when the relay cannot reach it', async (t) => {
    for (const [url, by] of [[PICTURE, 'relay'], [SECURE_PICTURE, 'browser']]) {
      world.reset();
      agnes.queue(PAINT, painted({ url }));
      world.answer(url, { type: 'image/png', body: pictures.photo });
      await onApp(t, async (page) => {
        assert.deepEqual(await callAi(page, 'agnesImageBlob', 'p'), { value: pictures.photoInPage }, url);
        assert.deepEqual(world.asked, [{ url, by }]);
      });
    }
  });

  test('a download too small to be a picture is copied through a canvas instead', async (t) => {
    agnes.queue(PAINT, painted({ url: PICTURE }));
    world.answer(PICTURE, { type: 'image/png', body: pictures.speck });
    await onApp(t, async (page) => {
      const { value } = await callAi(page, 'agnesImageBlob', 'p');
      assert.deepEqual([value.type, value.width, value.height], ['image/jpeg', 4, 4]);
      assert.deepEqual(world.asked.map(({ by }) => by), ['relay', 'browser', 'browser']);
    });
  });

  test('a picture that is not there yet is asked for again after a pause', async (t) => {
    agnes.queue(PAINT, painted({ url: PICTURE }));
    world.answer(PICTURE, WEB_PAGE);
    const onWait = () => world.answer(PICTURE, { type: 'image/png', body: pictures.photo });
    await onApp(t, async (page, { waits }) => {
      assert.deepEqual(await callAi(page, 'agnesImageBlob', 'p'), { value: pictures.photoInPage });
      assert.deepEqual(waits, [2500]);
      // Round one: relay, direct, canvas; round two ends at the relay.
      assert.deepEqual(world.asked.map(({ by }) => by), ['relay', 'browser', 'browser', 'relay']);
    }, { onWait });
  });

  test('after two rounds the last failure is told', async (t) => {
    agnes.queue(PAINT, painted({ url: PICTURE }));
    world.answer(PICTURE, { type: 'application/json', body: JSON.stringify({ error: 'x'.repeat(3000) }) });
    await onApp(t, async (page, { waits }) => {
      assert.deepEqual(await callAi(page, 'agnesImageBlob', 'p'), {
        error: { message: 'could not download the Agnes picture (image would not load)' },
      });
      assert.deepEqual(waits, [2500]);
      assert.equal(world.asked.length, 6);
    });
  });

  test('answers without a picture', async (t) => {
    const cases = [
      [{ json: { data: [], message: 'prompt refused by the safety system' } }, 'Agnes: prompt refused by the safety system'],
      [{ json: { error: { message: 'm'.repeat(200) } } }, `Agnes: ${'m'.repeat(160)}`],
      [{ json: { data: [] } }, 'Agnes returned no picture'],
      [{ type: 'text/plain', body: 'OK' }, 'Agnes returned no picture'],
      [painted({ revised_prompt: 'p' }), 'Agnes returned no picture link'],
    ];
    await onApp(t, async (page) => {
      for (const [answer, message] of cases) {
        agnes.queue(PAINT, answer);
        assert.deepEqual(await callAi(page, 'agnesImageBlob', 'p'), { error: { message } });
      }
    });
  });
});

test('keys that answers echo back reach no message, the page, the console or the shell log', async (t) => {
  const echo = (status) => ({ status, json: { error: { message: `key ${AGNES_KEY} (also ${encodeURIComponent(AGNES_KEY)}) is not allowed` } } });
  agnes.queue(CHAT, echo(500), echo(500));
  agnes.queue(PAINT, { json: { data: [], message: `no picture for ${AGNES_KEY}` } });
  await onApp(t, async (page, { log }) => {
    const failures = [await callAi(page, 'agnesChat', 's', 'u'), await callAi(page, 'agnesImageBlob', 'p')];
    assert.deepEqual(failures.map(({ error }) => error.message), [
      `Agnes answered 500: key ${KEY_MARK} (also ${KEY_MARK}) is not allowed`,
      `Agnes: no picture for ${KEY_MARK}`,
    ]);
    // Shown as a caller shows a failed step: on a status line, and so in the problem log.
    const shown = await page.evaluate((messages) => {
      for (const message of messages) window.ai.setStatus('aiKeyStatus', message, 'bad');
      return { page: document.body.innerHTML, problems: JSON.stringify(window.ai.PROBLEMS) };
    }, failures.map(({ error }) => error.message));
    assert.match(shown.problems, /no picture for/);
    for (const [where, text] of Object.entries({ ...shown, console: log.consoleErrors.join('\n') })) {
      assert.ok(!text.includes(AGNES_KEY), `the key is in ${where}`);
    }
  });
  const shellLog = await readFile(join(shell.dataDir, 'sonavela.log'), 'utf8').catch(() => '');
  assert.ok(!shellLog.includes(AGNES_KEY), 'the key is in the shell log');
});

describe('opened as a file', () => {
  async function onFile(t, run) {
    const direct = fakeDirectAgnes();
    await withPage(t, browser, pathToFileURL(await builtPagePath()).href, async (page) => {
      await direct.attach(page);
      assert.equal((await useAiClients(page)).mode, 'file');
      await typeKeys(page, { agnesKey: AGNES_KEY });
      await run(page, direct);
    });
  }

  test('Agnes is asked directly with a bearer token', async (t) => {
    await onFile(t, async (page, direct) => {
      direct.queue(CHAT, chatAnswer('Direct hello'));
      assert.deepEqual(await callAi(page, 'agnesChat', 's', 'u'), { value: 'Direct hello' });
      assert.deepEqual(direct.asked.map(({ method, url, headers }) => [method, url, headers.authorization]), [
        ['POST', `https://api.agnes-ai.com${CHAT}`, `Bearer ${AGNES_KEY}`],
      ]);
    });
  });

  test('a request the browser cannot send says to start the app', async (t) => {
    await onFile(t, async (page, direct) => {
      direct.queue(CHAT, { abort: true }, { abort: true });
      assert.deepEqual(await callAi(page, 'agnesChat', 's', 'u'), { error: { message: AGNES_NEEDS_APP } });
      assert.equal(direct.asked.length, 2);
    });
  });
});
