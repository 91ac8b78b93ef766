// AI pictures on an online server of kind Cloudflare, which paints pictures itself: the chain's
// order with its models, the shapes of its picture answers, and the shared pause, in Chromium on
// the page served from source, every wait in virtual time.
import assert from 'node:assert/strict';
import { before, test } from 'node:test';
import { makePictures } from './support/ai-world.js';
import { WAITS_FOR_PAGE, failure, paintInPage, pictureSuite } from './support/picture-world.js';

const AGNES_KEY = 'sk-agnes-test-4711';
const GEMINI_KEY = 'AIza-gemini-test-0815';
const PROMPT = 'a lighthouse at dawn';

const world = pictureSuite({ cloudflare: true });
let pictures;
before(async () => { pictures = await makePictures(); });

const bytes = (n) => Buffer.alloc(n, 0x61);

// Calls one of the page's picture modules; picture data comes back as { type, size }.
const callInPage = (page, path, name, ...args) => page.evaluate(async ({ path, name, args }) => {
  try {
    const value = await (await import(path))[name](...args);
    return { value: value instanceof Blob ? { type: value.type, size: value.size } : value };
  } catch (error) {
    return { error: JSON.parse(JSON.stringify({ message: error.message, status: error.status })) };
  }
}, { path, name, args });

test('with Cloudflare pictures the free models lead and Agnes is the last keyed resort', async (t) => {
  await world.open(t, async (page, { services }) => {
    await page.selectOption('#aspect', '9:16');
    assert.deepEqual(await callInPage(page, '/pictures/server-pictures.js', 'hasCfAI'), { value: true });
    services.script = () => failure(500, 'down');
    const result = await paintInPage(page, PROMPT);
    const tried = [
      ['Cloudflare Flux', 'down', 2], ['Cloudflare SDXL-Lightning', 'down', 2], ['Gemini AI pictures', 'Gemini answered 500: down', 2],
      ['Together Flux (free)', 'down', 2], ['HuggingFace Flux (free)', 'down', 2], ['Cloudflare Dreamshaper', 'down', 2],
      ['Cloudflare SDXL', 'down', 2], ['Agnes AI pictures', 'Agnes answered 500: down', 2], ['Free service (Flux)', 'HTTP 500', 3],
      ['Free service (Turbo)', 'HTTP 500', 3],
    ].flatMap(([name, message, attempts]) => Array(attempts).fill(`${name}: ${message}`));
    assert.deepEqual(result.lines.map(({ line }) => line), tried.map((attempt) => attempt.replace(': ', ': failed (') + ')'));
    assert.deepEqual(result.error, { message: 'HTTP 500', detail: tried.join(' | ') });
    const once = (request) => `${request.service} ${request.route} ${JSON.stringify(request.body)}`;
    const asked = [...new Set(services.asked.map(once))];
    const sized = { prompt: PROMPT, w: 768, h: 1344 };
    assert.deepEqual(asked.slice(0, 8), [
      `cf direct ${JSON.stringify({ prompt: PROMPT, model: 'flux', ...sized })}`,
      `cf direct ${JSON.stringify({ prompt: PROMPT, model: 'lightning', ...sized })}`,
      `gemini direct ${JSON.stringify(services.of('gemini')[0].body)}`,
      `together direct ${JSON.stringify(sized)}`,
      `hf direct ${JSON.stringify({ prompt: PROMPT })}`,
      `cf direct ${JSON.stringify({ prompt: PROMPT, model: 'dreamshaper', ...sized })}`,
      `cf direct ${JSON.stringify({ prompt: PROMPT, model: 'sdxl', ...sized })}`,
      `agnes direct ${JSON.stringify({ model: 'agnes-image-2.5-flash', prompt: PROMPT, size: '768x1152', n: 1 })}`,
    ]);
    assert.ok(services.of('cf').every(({ headers }) => headers['content-type'] === 'application/json'));
    assert.equal(services.of('agnes')[0].headers['x-agnes-key'], AGNES_KEY);
  }, { keys: { agnesKey: AGNES_KEY, geminiKey: GEMINI_KEY } });
});

test('the server\'s picture answers: a picture, a picture in JSON, and every way of failing', async (t) => {
  await world.open(t, async (page, { services }) => {
    const cases = [
      [{ type: 'image/png', body: pictures.photo }, { value: { type: 'image/png', size: pictures.photo.length } }],
      [{ type: 'image/png', body: bytes(1000) }, { value: { type: 'image/png', size: 1000 } }],
      [{ type: 'image/png', body: bytes(999) }, { error: { message: 'empty picture', status: 200 } }],
      [{ status: 500, type: 'image/png', body: pictures.photo }, { error: { message: 'empty picture', status: 500 } }],
      [{ json: { image: pictures.photo.toString('base64') } }, { value: { type: 'image/jpeg', size: pictures.photo.length } }],
      [{ json: { ok: true } }, { error: { message: 'no picture returned' } }],
      [{ status: 503, json: { error: { message: 'model overloaded' } } }, { error: { message: 'model overloaded', status: 503 } }],
      [{ status: 400, json: { error: 'bad prompt' } }, { error: { message: 'bad prompt', status: 400 } }],
      [{ status: 502, type: 'text/html', body: '<html>Bad gateway</html>' }, { error: { message: 'server answered 502', status: 502 } }],
      [{ json: { __tavil_status: 429, __tavil_body: { error: { message: 'slow down' } } } }, { error: { message: 'slow down', status: 429 } }],
    ];
    for (const [answer, expected] of cases) {
      services.queue('cf', answer);
      assert.deepEqual(await callInPage(page, '/pictures/server-pictures.js', 'serverImageBlob', '/cfimg', { prompt: 'p' }), expected, JSON.stringify(answer).slice(0, 80));
    }
    assert.deepEqual(services.asked.map(({ method, body }) => [method, body]), Array(cases.length).fill(['POST', { prompt: 'p' }]));
  });
});

test('the server\'s picture endpoint is given up after its time limit', WAITS_FOR_PAGE, async (t) => {
  await world.open(t, async (page, { services }) => {
    services.queue('hf', { hang: true });
    const painting = callInPage(page, '/pictures/server-pictures.js', 'hfImageBlob', 'p');
    await services.until(() => services.hanging === 1);
    await page.clock.fastForward(150_000);
    assert.deepEqual(await painting, { error: { message: 'timed out' } });
  });
});

test('the shared pause is waited out in steps of at most 2 seconds, a pause lengthened meanwhile too', async (t) => {
  await world.open(t, async (page, { time }) => {
    // Time moves only as the page waits.
    await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
    const cool = (extra) => page.evaluate(async (extra) => {
      const { AI } = await import('/footage/ai-state.js');
      const { aiCooldown } = await import('/pictures/ai-cooldown.js');
      AI.coolUntil = Date.now() + 5000;
      const start = Date.now();
      const waiting = aiCooldown();
      // Lengthened while the first step is under way.
      if (extra) setTimeout(() => { AI.coolUntil += extra; }, 0);
      await waiting;
      return Date.now() - start;
    }, extra);
    assert.equal(await cool(0), 5000);
    assert.deepEqual(time.waits, [2000, 2000, 1000]);
    time.waits.length = 0;
    assert.equal(await cool(3000), 8000);
    assert.deepEqual(time.waits, [2000, 2000, 2000, 2000]);
  });
});
