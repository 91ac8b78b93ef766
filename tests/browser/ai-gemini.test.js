// The page's Gemini client in Chromium, on an online server that holds keys of its own: the
// page's direct calls to the Gemini API are answered by request routing, the server's own AI
// paths by the server.
import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { GEMINI_KEY_REJECTED } from '../../page/ai/ai-errors.js';
import { KEY_MARK } from '../../page/ai/mask-keys.js';
import {
  GEMINI_HOST, callAi, fakeGemini, geminiModel, geminiParts, makePictures, startOnlineServer, typeKeys, useAiClients,
} from './support/ai-world.js';
import { launchChromium } from './support/chromium.js';
import { withPage } from './support/page.js';

const GEMINI_KEY = 'AIza-gemini-test-0815';
const AGNES_KEY = 'sk-agnes-test-4711';
const TEXT_MODELS = ['gemini-3.5-flash', 'gemini-3.8-flash', 'gemini-3.5-flash-lite', 'gemini-2.5-flash'];
const PICTURE_MODELS = ['gemini-2.5-flash-image', 'gemini-3-pro-image-preview', 'gemini-2.0-flash-preview-image-generation'];

const said = (text) => geminiParts([{ text }]);
const failed = (status, message) => ({ status, json: { error: { code: status, message, status: 'X' } } });
const MISSING = failed(404, 'models/x is not found');

let pictures;
let online;
let browser;

before(async () => {
  pictures = await makePictures();
  online = await startOnlineServer();
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await online?.stop();
});

beforeEach(() => online.reset());

// Runs `run(page, { gemini, waits, log })` on the online server's page with the AI clients in it
// and the given keys typed into their fields.
async function onPage(t, run, { keys = { geminiKey: GEMINI_KEY } } = {}) {
  await withPage(t, browser, online.url, async (page, log) => {
    const waits = [];
    const gemini = fakeGemini();
    await gemini.attach(page);
    assert.equal((await useAiClients(page, (ms) => waits.push(ms))).serverKind, 'Netlify');
    await typeKeys(page, keys);
    await run(page, { gemini, waits, log });
  });
}

const modelsAsked = (gemini) => gemini.asked.map(({ url }) => geminiModel(new URL(url).pathname));
const remembered = (page) => page.evaluate(() => ({ text: window.ai.AI.gemTextModel, picture: window.ai.AI.gemModel }));

describe('text', () => {
  test('the key travels in a header only, never in the address', async (t) => {
    await onPage(t, async (page, { gemini, log }) => {
      gemini.queue(TEXT_MODELS[0], geminiParts([{ text: 'Hel' }, { text: 'lo' }]));
      assert.deepEqual(await callAi(page, 'geminiChat', 'Be brief.', 'Say hello.', 300), { value: 'Hello' });
      const [{ method, url, headers, body }] = gemini.asked;
      assert.equal(method, 'POST');
      assert.equal(url, `${GEMINI_HOST}/v1beta/models/gemini-3.5-flash:generateContent`);
      assert.equal(headers['x-goog-api-key'], GEMINI_KEY);
      assert.deepEqual(body, {
        systemInstruction: { parts: [{ text: 'Be brief.' }] },
        contents: [{ role: 'user', parts: [{ text: 'Say hello.' }] }],
        generationConfig: { temperature: 0.8, maxOutputTokens: 300 },
      });
      assert.deepEqual(await remembered(page), { text: 'gemini-3.5-flash', picture: '' });
      assert.ok(log.requests.every((address) => !address.includes(GEMINI_KEY)), 'a key in an address');
    });
  });

  test('each model that fails hands over to the next; when all fail the last failure is told', async (t) => {
    await onPage(t, async (page, { gemini, waits }) => {
      gemini.queue(TEXT_MODELS[0], MISSING);
      gemini.queue(TEXT_MODELS[1], failed(400, 'Bad request'));
      gemini.queue(TEXT_MODELS[2], geminiParts([{ text: '' }]));
      gemini.queue(TEXT_MODELS[3], { status: 200, type: 'text/html', body: '<html>ok</html>' });
      assert.deepEqual(await callAi(page, 'geminiChat', 's', 'u'), { error: { message: 'Gemini returned an empty answer' } });
      assert.deepEqual(modelsAsked(gemini), TEXT_MODELS);
      assert.equal(gemini.asked[0].body.generationConfig.maxOutputTokens, 4096);
      assert.deepEqual(waits, []);

      gemini.reset();
      gemini.queue(TEXT_MODELS[0], MISSING);
      gemini.queue(TEXT_MODELS[1], failed(400, 'Bad request'));
      gemini.queue(TEXT_MODELS[2], MISSING);
      assert.deepEqual(await callAi(page, 'geminiChat', 's', 'u'), { error: { message: 'model gemini-2.5-flash not available' } });
    });
  });

  test('busy models are asked once more after a pause, unless their limit is zero', async (t) => {
    const busy = failed(429, 'Resource exhausted, retry later');
    const cases = [
      ['a rate limit', [busy, said('ok')], [], [12_000], [TEXT_MODELS[0], TEXT_MODELS[0]]],
      ['a zero limit', [failed(429, 'Quota exceeded, limit: 0, model: gemini-3.5-flash')], [said('ok')], [], TEXT_MODELS.slice(0, 2)],
      ['a server error', [failed(500, 'Internal'), failed(503, 'Unavailable')], [said('ok')], [3000], [TEXT_MODELS[0], ...TEXT_MODELS.slice(0, 2)]],
      ['two rate limits', [busy, busy], [said('ok')], [12_000], [TEXT_MODELS[0], ...TEXT_MODELS.slice(0, 2)]],
    ];
    await onPage(t, async (page, { gemini, waits }) => {
      for (const [name, first, second, expectedWaits, expectedModels] of cases) {
        gemini.reset();
        waits.length = 0;
        await page.evaluate(() => { window.ai.AI.gemTextModel = ''; });
        gemini.queue(TEXT_MODELS[0], ...first);
        gemini.queue(TEXT_MODELS[1], ...second);
        assert.deepEqual(await callAi(page, 'geminiChat', 's', 'u'), { value: 'ok' }, name);
        assert.deepEqual(waits, expectedWaits, name);
        assert.deepEqual(modelsAsked(gemini), expectedModels, name);
      }
    });
  });

  test('a rejected key ends the call at once', async (t) => {
    await onPage(t, async (page, { gemini }) => {
      gemini.queue(TEXT_MODELS[0], { status: 400, json: { error: { message: 'API key not valid. Please pass a valid API key.', status: 'INVALID_ARGUMENT' } } });
      assert.deepEqual(await callAi(page, 'geminiChat', 's', 'u'), { error: { message: GEMINI_KEY_REJECTED } });
      assert.equal(gemini.asked.length, 1);
    });
  });

  test('the model that answered is the only one asked, until it fails', async (t) => {
    await onPage(t, async (page, { gemini }) => {
      gemini.queue(TEXT_MODELS[0], MISSING);
      gemini.queue(TEXT_MODELS[1], said('first'));
      assert.deepEqual(await callAi(page, 'geminiChat', 's', 'u'), { value: 'first' });
      gemini.reset();
      gemini.queue(TEXT_MODELS[1], MISSING);
      assert.deepEqual(await callAi(page, 'geminiChat', 's', 'u'), { error: { message: 'model gemini-3.8-flash not available' } });
      assert.deepEqual(modelsAsked(gemini), [TEXT_MODELS[1]]);
      assert.deepEqual(await remembered(page), { text: '', picture: '' });
      gemini.reset();
      gemini.queue(TEXT_MODELS[0], MISSING);
      gemini.queue(TEXT_MODELS[1], said('third'));
      assert.deepEqual(await callAi(page, 'geminiChat', 's', 'u'), { value: 'third' });
      assert.deepEqual(modelsAsked(gemini), TEXT_MODELS.slice(0, 2));
    });
  });

  test('a request that cannot be sent ends the call, keeps the model, and is not sent again', async (t) => {
    await onPage(t, async (page, { gemini }) => {
      await page.evaluate(() => { window.ai.AI.gemTextModel = 'gemini-3.8-flash'; });
      gemini.queue(TEXT_MODELS[1], { abort: true });
      assert.deepEqual(await callAi(page, 'geminiChat', 's', 'u'), { error: { message: 'Failed to fetch' } });
      assert.equal(gemini.asked.length, 1);
      assert.deepEqual(await remembered(page), { text: 'gemini-3.8-flash', picture: '' });
    });
  });

  test('an answer that does not come in time gives up', async (t) => {
    await onPage(t, async (page, { gemini }) => {
      gemini.queue(TEXT_MODELS[0], { hang: true });
      assert.deepEqual(await callAi(page, 'geminiCall', TEXT_MODELS[0], {}, 300), { error: { message: 'Gemini took too long' } });
    });
  });

  test('keys echoed by an answer are cut out of the message', async (t) => {
    await onPage(t, async (page, { gemini, log }) => {
      gemini.queue(TEXT_MODELS[0], failed(400, `Bad key ${GEMINI_KEY} or ${AGNES_KEY}`));
      gemini.queue(TEXT_MODELS[1], MISSING);
      gemini.queue(TEXT_MODELS[2], MISSING);
      gemini.queue(TEXT_MODELS[3], failed(500, `Bad key ${GEMINI_KEY}`), failed(500, `Bad key ${GEMINI_KEY}`));
      assert.deepEqual(await callAi(page, 'geminiChat', 's', 'u'), { error: { message: `Gemini answered 500: Bad key ${KEY_MARK}` } });
      gemini.reset();
      gemini.queue(PICTURE_MODELS[0], failed(400, `Bad key ${AGNES_KEY} ${GEMINI_KEY}`), failed(400, `Bad key ${GEMINI_KEY}`));
      assert.deepEqual(await callAi(page, 'geminiImageBlob', 'p'), {
        error: { message: `Gemini answered 400: Bad key ${KEY_MARK} ${KEY_MARK}`, status: 400 },
      });
      assert.ok(log.consoleErrors.every((line) => !line.includes(GEMINI_KEY)), 'the key is in the console');
    }, { keys: { geminiKey: GEMINI_KEY, agnesKey: AGNES_KEY } });
  });
});

const inline = (key, mimeKey, mime) => geminiParts([{ text: 'Here it is.' }, { [key]: { [mimeKey]: mime, data: pictures.photo.toString('base64') } }]);

describe('pictures', () => {
  test('the video shape goes in the image setting', async (t) => {
    await onPage(t, async (page, { gemini }) => {
      await page.selectOption('#aspect', '9:16');
      gemini.queue(PICTURE_MODELS[0], inline('inlineData', 'mimeType', 'image/png'));
      assert.deepEqual(await callAi(page, 'geminiImageBlob', 'a fox in snow'), { value: pictures.photoInPage });
      assert.deepEqual(gemini.asked.map(({ body }) => body), [{
        contents: [{ role: 'user', parts: [{ text: 'Create one picture. a fox in snow' }] }],
        generationConfig: { responseModalities: ['TEXT', 'IMAGE'], imageConfig: { aspectRatio: '9:16' } },
      }]);
      assert.equal(gemini.asked[0].headers['x-goog-api-key'], GEMINI_KEY);
      assert.deepEqual(await remembered(page), { text: '', picture: PICTURE_MODELS[0] });
    });
  });

  test('a model that does not know the image setting is asked again with the shape in words', async (t) => {
    const cases = [
      ['1:1', 'Invalid JSON payload received. Unknown name "imageConfig": Cannot find field.', ', square frame'],
      ['9:16', 'Aspect ratio is not supported by this model', ', tall vertical 9:16 frame'],
      ['16:9', 'unknown name "imageconfig"', ', wide 16:9 landscape frame'],
    ];
    await onPage(t, async (page, { gemini }) => {
      for (const [aspect, refusal, phrase] of cases) {
        gemini.reset();
        await page.selectOption('#aspect', aspect);
        gemini.queue(PICTURE_MODELS[0], failed(400, refusal), inline('inline_data', 'mime_type', 'image/png'));
        assert.deepEqual(await callAi(page, 'geminiImageBlob', 'a fox'), { value: pictures.photoInPage }, aspect);
        const [first, second] = gemini.asked.map(({ body }) => body);
        assert.equal(first.generationConfig.imageConfig.aspectRatio, aspect);
        assert.deepEqual(second, {
          contents: [{ role: 'user', parts: [{ text: `Create one picture. a fox${phrase}` }] }],
          generationConfig: { responseModalities: ['TEXT', 'IMAGE'] },
        });
      }
    });
  });

  test('answers without a picture fail at once', async (t) => {
    const cases = [
      [said('I cannot draw that.'), 'Gemini returned no picture'],
      [geminiParts([{ text: 'No.' }], { finishReason: 'IMAGE_SAFETY' }), 'Gemini refused the picture (IMAGE_SAFETY)'],
      [geminiParts([{ text: 'Done.' }], { finishReason: 'STOP' }), 'Gemini returned no picture'],
      [{ json: { promptFeedback: { blockReason: 'PROHIBITED_CONTENT' } } }, 'Gemini refused the picture (PROHIBITED_CONTENT)'],
      [failed(400, 'Request contains an invalid argument.'), 'Gemini answered 400: Request contains an invalid argument.', 400],
      [failed(500, 'Internal error'), 'Gemini answered 500: Internal error', 500],
    ];
    await onPage(t, async (page, { gemini }) => {
      for (const [answer, message, status] of cases) {
        gemini.reset();
        // A 400 about something else is not taken for the image setting.
        gemini.queue(PICTURE_MODELS[0], answer);
        assert.deepEqual(await callAi(page, 'geminiImageBlob', 'p'), { error: status ? { message, status } : { message } }, message);
        assert.equal(gemini.asked.length, 1, message);
      }
    });
  });

  test('when no picture model is there, the failure is marked so the chain can leave Gemini out', async (t) => {
    await onPage(t, async (page, { gemini }) => {
      for (const model of PICTURE_MODELS) gemini.queue(model, MISSING);
      assert.deepEqual(await callAi(page, 'geminiImageBlob', 'p'), {
        error: { message: `model ${PICTURE_MODELS[2]} not available`, status: 404, noModel: true },
      });
      assert.deepEqual(modelsAsked(gemini), PICTURE_MODELS);
    });
  });

  test('the model that made a picture is the only one asked afterwards', async (t) => {
    await onPage(t, async (page, { gemini }) => {
      gemini.queue(PICTURE_MODELS[0], MISSING);
      gemini.queue(PICTURE_MODELS[1], inline('inlineData', 'mimeType', 'image/png'));
      assert.deepEqual(await callAi(page, 'geminiImageBlob', 'p'), { value: pictures.photoInPage });
      gemini.reset();
      gemini.queue(PICTURE_MODELS[1], MISSING);
      assert.deepEqual(await callAi(page, 'geminiImageBlob', 'p'), {
        error: { message: `model ${PICTURE_MODELS[1]} not available`, status: 404, noModel: true },
      });
      assert.deepEqual(modelsAsked(gemini), [PICTURE_MODELS[1]]);
      // The picture model is kept even then.
      assert.deepEqual(await remembered(page), { text: '', picture: PICTURE_MODELS[1] });
    });
  });
});

describe('keys the server holds', () => {
  // What the page asked the server's AI relays (the page also loads its fonts from the server).
  const aiAsked = () => online.asked.filter(({ url }) => /^\/(gemini|agnes)\//.test(url));

  test('without keys of the user\'s, the server is asked, and no key is sent', async (t) => {
    online.queue('/gemini/v1beta/models/gemini-3.5-flash:generateContent', said('from the server'));
    online.queue('/agnes/v1/chat/completions', { json: { choices: [{ message: { content: 'agnes via server' } }] } });
    await onPage(t, async (page, { gemini }) => {
      assert.deepEqual(await page.evaluate(() => [window.ai.getAgnesKey(), window.ai.getGeminiKey()]), ['SERVER', 'SERVER']);
      assert.deepEqual(await callAi(page, 'geminiChat', 's', 'u'), { value: 'from the server' });
      assert.deepEqual(await callAi(page, 'agnesChat', 's', 'u'), { value: 'agnes via server' });
      assert.deepEqual(gemini.asked, []);
      assert.deepEqual(aiAsked().map(({ method, url, headers }) => [method, url, headers['x-goog-api-key'], headers['x-agnes-key'], headers.authorization]), [
        ['POST', '/gemini/v1beta/models/gemini-3.5-flash:generateContent', undefined, undefined, undefined],
        ['POST', '/agnes/v1/chat/completions', undefined, undefined, undefined],
      ]);
      assert.equal(aiAsked()[0].body.contents[0].parts[0].text, 'u');
    }, { keys: {} });
  });

  test('the writer asks Gemini first on an online server', async (t) => {
    await onPage(t, async (page, { gemini }) => {
      gemini.queue(TEXT_MODELS[0], said('from Gemini'));
      assert.deepEqual(await callAi(page, 'aiText', 's', 'u'), { value: 'from Gemini' });
      assert.deepEqual(aiAsked(), []);
    }, { keys: { geminiKey: GEMINI_KEY, agnesKey: AGNES_KEY } });
  });
});
