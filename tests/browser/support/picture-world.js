// AI picture tests: fake picture services that answer every request as the test scripts it and
// record it, the page's own modules in front of them, and virtual time for the page's waits.
// Agnes is reached through the real shell's relay; Gemini and the free service (directly and
// through the serving server's clip relay) by request routing; the serving server's own picture
// endpoints by a fake online server of kind Cloudflare that serves the page.
import { createServer } from 'node:http';
import { after } from 'node:test';
import { POLLINATIONS_BASE } from '../../../page/pictures/pollinations.js';
import { GEMINI_HOST, geminiParts, typeKeys } from './ai-world.js';
import { startOutsideWorld } from './media-world.js';
import { startShell } from './shell.js';
import { pageSuite } from './suite.js';

export const PAINT_PATH = '/v1/images/generations';
const CHAT_PATH = '/v1/chat/completions';
// For tests that wait for the page to do something: when it never does, they fail after this
// long instead of waiting for ever. It is no measure of speed: a slow machine takes far less.
export const WAITS_FOR_PAGE = { timeout: 300_000 };
const SERVER_PATHS = { '/cfimg': 'cf', '/together': 'together', '/hf': 'hf', [`/agnes${PAINT_PATH}`]: 'agnes' };

// Pictures as each service hands them over.
export const agnesPicture = (bytes) => ({ json: { created: 1, data: [{ b64_json: bytes.toString('base64') }] } });
export const geminiPicture = (bytes) => geminiParts([{ inlineData: { mimeType: 'image/png', data: bytes.toString('base64') } }]);
export const freePicture = (bytes, type = 'image/jpeg') => ({ type, body: bytes });
export const failure = (status, message) => ({ status, json: { error: { message } } });

// Promises that resolve once `check()` gives something true (which they resolve with), looked at
// now and whenever `changed()` is called.
function conditions() {
  const waiting = new Set();
  return {
    until: (check) => new Promise((resolve) => {
      const look = () => {
        const value = check();
        if (!value) return;
        waiting.delete(look);
        resolve(value);
      };
      waiting.add(look);
      look();
    }),
    changed: () => [...waiting].forEach((look) => look()),
  };
}

function parsed(text) {
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

// What was asked for, whichever service was asked.
function promptOf(service, url, body) {
  if (service === 'free') return decodeURIComponent(url.pathname.replace(/^\/prompt\//, ''));
  if (service === 'gemini') return body?.contents?.[0]?.parts?.[0]?.text ?? '';
  return body?.prompt ?? '';
}

// The one record of every fake: requests in arrival order { service, route, prompt, model, body,
// headers, url, inFlight } (inFlight: requests unanswered when it came, itself included). Answers
// come from `script(request)`, by default from answers queued per service; an answer may be a
// promise, so a test can hold it, or { hang: true }, never given.
export function pictureServices() {
  const queues = new Map();
  const { until, changed } = conditions();
  const fromQueues = (request) => queues.get(request.service)?.shift() ?? failure(500, `nothing queued for ${request.service}`);
  const services = {
    asked: [],
    inFlight: 0,
    hanging: 0,
    script: fromQueues,
    queue: (service, ...answers) => queues.set(service, [...(queues.get(service) ?? []), ...answers]),
    // Looked at whenever a request comes or is answered.
    until,
    of: (service) => services.asked.filter((request) => request.service === service),
    reset() {
      queues.clear();
      services.asked.length = 0;
      services.inFlight = 0;
      services.hanging = 0;
      services.script = fromQueues;
    },
  };
  // The answer to one request, or null for one never given.
  services.reply = async ({ service, route = 'direct', url, method, headers, text }) => {
    const body = parsed(text);
    const request = {
      service, route, method, headers, body, url: url.href, prompt: promptOf(service, url, body),
      model: service === 'free' ? url.searchParams.get('model') : body?.model, inFlight: services.inFlight + 1,
    };
    services.asked.push(request);
    services.inFlight += 1;
    changed();
    const answer = await services.script(request);
    if (answer.hang) {
      services.hanging += 1;
      changed();
      return null;
    }
    services.inFlight -= 1;
    changed();
    return answer;
  };
  return services;
}

function contentOf(answer) {
  if (answer.json !== undefined) return { type: 'application/json', body: JSON.stringify(answer.json) };
  return { type: answer.type ?? 'text/plain', body: answer.body ?? '' };
}

async function readBody(req) {
  let text = '';
  for await (const chunk of req) text += chunk;
  return text;
}

// A loopback server whose paths `serviceOf(path)` names are answered by the services; `own(path)`
// may answer a path itself with { headers, body } (the ping).
async function serve(services, serviceOf, own = () => null) {
  const hung = new Set();
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://fake');
    const mine = own(url.pathname);
    if (mine) return res.writeHead(200, mine.headers).end(mine.body);
    const service = serviceOf(url.pathname);
    if (!service) return res.writeHead(404, { 'content-type': 'text/plain' }).end('not here');
    const answer = await services.reply({ service, url, method: req.method, headers: req.headers, text: await readBody(req) });
    if (!answer) return hung.add(res);
    const { type, body } = contentOf(answer);
    res.writeHead(answer.status ?? 200, { 'content-type': type }).end(body);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    stop: async () => {
      for (const res of hung) res.destroy();
      server.closeAllConnections();
      await new Promise((done) => server.close(done));
    },
  };
}

// Agnes as the shell's relay reaches it: its pictures, and with `chat` its chat as the service
// "agnes-chat" (without, the chat path is not found).
export function startAgnesPictures(services, { chat = false } = {}) {
  const paths = { [PAINT_PATH]: 'agnes', ...(chat && { [CHAT_PATH]: 'agnes-chat' }) };
  return serve(services, (path) => paths[path] ?? null);
}

// An online server of kind Cloudflare that holds its own keys for its picture endpoints. It
// answers what the page served from source sends its server: the ping, the endpoints and its
// Agnes relay.
export function startCloudflareServer(services) {
  const ping = (path) => (path === '/__tavil_ping'
    ? { headers: { 'content-type': 'text/plain', 'X-Tavil-Server': 'Cloudflare', 'X-Tavil-Keys': 'cfai,together,hf' }, body: 'ok' }
    : null);
  return serve(services, (path) => SERVER_PATHS[path] ?? null, ping);
}

const isFreeAddress = (url) => url.href.startsWith(`${POLLINATIONS_BASE}/`);
const isFreeThroughRelay = (url) => url.pathname === '/clip' && (url.searchParams.get('url') ?? '').startsWith(`${POLLINATIONS_BASE}/`);

// Gemini and the free service, directly and through the clip relay, answered by request routing.
export async function routePictureServices(page, services) {
  const answerBy = (service, route, target) => async (routed) => {
    const request = routed.request();
    const answer = await services.reply({
      service, route, url: target(new URL(request.url())), method: request.method(), headers: await request.allHeaders(), text: request.postData() ?? '',
    });
    if (!answer) return;
    const { type, body } = contentOf(answer);
    // A request the page has given up on meanwhile cannot be answered any more.
    await routed.fulfill({ status: answer.status ?? 200, headers: { 'content-type': type, 'access-control-allow-origin': '*' }, body }).catch(() => {});
  };
  await page.route(`${GEMINI_HOST}/**`, answerBy('gemini', 'direct', (url) => url));
  await page.route(isFreeAddress, answerBy('free', 'direct', (url) => url));
  await page.route(isFreeThroughRelay, answerBy('free', 'clip', (url) => new URL(url.searchParams.get('url'))));
}

// The page's clock, stopped before the page loads so that no time limit runs out while a busy
// machine is slow to load it; `useVirtualTime` lets it run on.
async function stopClock(page) {
  const now = Date.now();
  await page.clock.install({ time: now });
  await page.clock.pauseAt(now + 1000);
}

// The page's waits between attempts pass in virtual time: each moves the page's clock on by its
// length at once. Otherwise the clock runs as usual. While `hold()` is in force the waits are kept waiting until `release()`, so a
// test can line up what happens before time moves. `sleeping` counts waits under way.
export async function useVirtualTime(page) {
  const { until, changed } = conditions();
  const time = { waits: [], sleeping: 0, gate: null, openGate: null, until };
  time.hold = () => {
    time.gate = new Promise((open) => { time.openGate = open; });
  };
  time.release = () => {
    time.openGate?.();
    time.gate = null;
  };
  await page.exposeFunction('passTime', async (ms) => {
    time.waits.push(ms);
    time.sleeping += 1;
    changed();
    await time.gate;
    await page.clock.fastForward(Math.ceil(ms));
    time.sleeping -= 1;
  });
  await page.evaluate(async () => {
    (await import('/ai/pause.js')).pauses.sleep = (ms) => window.passTime(ms);
  });
  await page.clock.resume();
  return time;
}

// One suite per test file: the fakes, the shell (or the Cloudflare server) and the browser;
// `voice` adds the spoken voiceover fixtures (see suite.js).
// `open(t, run)` opens the page from source once it has found its server, with the keys typed in,
// the routes in place and virtual time; `run(page, { services, time, log })`.
export function pictureSuite({ cloudflare = false, voice = false } = {}) {
  const world = { services: pictureServices() };
  async function startServer() {
    if (cloudflare) {
      world.server = await startCloudflareServer(world.services);
      return world.server.origin;
    }
    world.agnes = await startAgnesPictures(world.services);
    world.outside = await startOutsideWorld();
    world.shell = await startShell({
      env: { BROVIK_AGNES_BASE: world.agnes.origin, http_proxy: world.outside.proxy, https_proxy: world.outside.proxy, no_proxy: '127.0.0.1' },
    });
    return world.shell.url;
  }
  const suite = pageSuite({ relayTo: startServer, voice });
  world.suite = suite;
  after(async () => {
    await world.shell?.stop();
    await world.agnes?.stop();
    await world.outside?.stop();
    await world.server?.stop();
  });
  world.open = (t, run, { keys = {}, ...options } = {}) => suite.open(t, async (page, log) => {
    world.services.reset();
    await page.evaluate(async () => { window.S = (await import('/core/state.js')).S; });
    await page.waitForFunction(() => window.S.serverOK);
    await typeKeys(page, keys);
    await routePictureServices(page, world.services);
    const time = await useVirtualTime(page);
    await run(page, { services: world.services, time, log });
  }, { ...options, beforeLoad: stopClock });
  return world;
}

// Paints one picture in the page with the page's own chain. Gives the log lines with their
// virtual time since the start, and { value: { route, prompt, size, type } } or { error: {
// message, detail } }.
export function paintInPage(page, prompt, { seed = 7, size } = {}) {
  return page.evaluate(async ({ prompt, seed, size }) => {
    const { aiPictureBlob } = await import('/pictures/ai-picture.js');
    const lines = [];
    const start = Date.now();
    const log = (line) => lines.push({ at: Date.now() - start, line });
    try {
      const { blob, route, prompt: made } = await aiPictureBlob(prompt, seed, log, size);
      return { lines, value: { route, prompt: made, size: blob.size, type: blob.type } };
    } catch (error) {
      return { lines, error: { message: error.message, detail: error.detail } };
    }
  }, { prompt, seed, size });
}

// The shared picture state, its times as milliseconds from now.
export function aiState(page) {
  return page.evaluate(async () => {
    const { AI } = await import('/footage/ai-state.js');
    const now = Date.now();
    return {
      par: AI.par, coolFor: Math.max(0, AI.coolUntil - now), geminiImg: AI.geminiImg, fails: AI.fails, made: AI.made,
      resting: Object.fromEntries([...AI.badUntil].filter(([, until]) => until > now).map(([id, until]) => [id, until - now])),
    };
  });
}

// Every text a status line shows from now on, as the page shows it; `until(check)` resolves with
// the first text, past or coming, for which `check(text)` holds.
export async function watchStatus(page, id) {
  const { until, changed } = conditions();
  const seen = { texts: [], until: (check) => until(() => seen.texts.find(check)) };
  const name = `statusShown_${id}`;
  await page.exposeFunction(name, (text) => {
    seen.texts.push(text);
    changed();
  });
  await page.evaluate(({ id, name }) => {
    const el = document.getElementById(id);
    new MutationObserver(() => window[name](el.textContent)).observe(el, { childList: true, characterData: true, subtree: true });
  }, { id, name });
  return seen;
}
