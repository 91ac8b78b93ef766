// AI client tests: the page's AI modules bundled for injection into any page, a fake Agnes API
// behind the shell's relay, the Gemini API answered by request routing, and a fake online server
// that holds keys of its own. Every fake records what it was asked, headers and bodies included,
// and answers from queues the tests fill.
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { builtPagePath } from './built-page.js';
import { pageBundle } from './page-bundle.js';

export const GEMINI_HOST = 'https://generativelanguage.googleapis.com';
export const AGNES_HOST = 'https://api.agnes-ai.com';

// photo: a 160×90 noisy test pattern PNG, well over the smallest size a picture may have;
// speck: a 4×4 PNG, a real picture but too small to count as a download. photoInPage is what
// `callAi` reports for the photo.
export async function makePictures() {
  const dir = await mkdtemp(join(tmpdir(), 'sonavela-ai-'));
  const png = (source, name) => {
    execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', source, '-frames:v', '1', join(dir, name)]);
    return readFile(join(dir, name));
  };
  const [photo, speck] = await Promise.all([png('testsrc=size=160x90,noise=alls=40:allf=t', 'photo.png'), png('color=red:s=4x4', 'speck.png')]);
  await rm(dir, { recursive: true, force: true });
  return { photo, speck, photoInPage: { type: 'image/png', size: photo.length, width: 160, height: 90 } };
}

const AI_MODULES = `
  import * as agnes from './ai/agnes.js';
  import * as agnesPicture from './ai/agnes-picture.js';
  import * as gemini from './ai/gemini.js';
  import * as geminiPicture from './ai/gemini-picture.js';
  import * as keys from './ai/keys.js';
  import { aiText } from './ai/writer.js';
  import { pauses } from './ai/pause.js';
  import { AI } from './footage/ai-state.js';
  import { S } from './core/state.js';
  import { detectMode } from './core/detect-mode.js';
  import { setStatus } from './core/status.js';
  import { PROBLEMS } from './core/problems.js';
  window.ai = { ...agnes, ...agnesPicture, ...gemini, ...geminiPicture, ...keys, aiText, pauses, AI, S, detectMode, setStatus, PROBLEMS };`;

// Puts the AI clients into the open page, finds out how it was served, and sends every wait of
// the clients to `onWait(ms)` in the test instead of sleeping.
export async function useAiClients(page, onWait = () => {}) {
  await page.exposeFunction('aiWaited', onWait);
  await page.addScriptTag({ content: await pageBundle(AI_MODULES) });
  return page.evaluate(async () => {
    window.ai.pauses.sleep = (ms) => window.aiWaited(ms);
    await window.ai.detectMode();
    return { mode: window.ai.S.mode, serverOK: window.ai.S.serverOK, serverKind: window.ai.S.serverKind };
  });
}

// Answers waiting per name (a path or a model), each taken once; a `hang` answer is never given,
// so the asker runs out of time. What was asked is kept in `asked`.
function answerQueues() {
  const queues = new Map();
  const held = [];
  return {
    asked: [],
    held,
    queue: (name, ...answers) => queues.set(name, [...(queues.get(name) ?? []), ...answers]),
    next: (name) => queues.get(name)?.shift() ?? { status: 404, json: { error: { message: `nothing queued for ${name}` } } },
    reset() {
      queues.clear();
      this.asked.length = 0;
    },
  };
}

// The body of an answer { status, json } or { status, type, body }.
function bodyOf(answer) {
  return answer.json === undefined ? answer.body ?? '' : JSON.stringify(answer.json);
}

function typeOf(answer) {
  return answer.type ?? (answer.json === undefined ? 'text/plain' : 'application/json');
}

function parsed(text) {
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

async function listen(server) {
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return `http://127.0.0.1:${server.address().port}`;
}

async function close(server) {
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
}

// The Agnes API as the shell's relay reaches it (its base set by BROVIK_AGNES_BASE).
export async function startFakeAgnes() {
  const replies = answerQueues();
  let waiters = [];
  const server = createServer(async (req, res) => {
    let text = '';
    for await (const chunk of req) text += chunk;
    const path = req.url.split('?')[0];
    replies.asked.push({ method: req.method, url: req.url, headers: req.headers, body: parsed(text) });
    const due = waiters.filter(({ count }) => replies.asked.length >= count);
    waiters = waiters.filter((waiter) => !due.includes(waiter));
    for (const { done } of due) done();
    const answer = replies.next(path);
    if (answer.hang) return replies.held.push(res);
    res.writeHead(answer.status ?? 200, { 'content-type': typeOf(answer) }).end(bodyOf(answer));
  });
  const base = await listen(server);
  return {
    base,
    ...replies,
    // Resolves once `count` requests have come in since the last reset: a request the page gave up
    // on may still be on its way through the relay, and must not land in the next test.
    arrived: (count) => new Promise((done) => {
      if (replies.asked.length >= count) done();
      else waiters.push({ count, done });
    }),
    reset() {
      for (const res of replies.held.splice(0)) res.destroy();
      replies.reset();
    },
    stop: async () => {
      for (const res of replies.held.splice(0)) res.destroy();
      await close(server);
    },
  };
}

// Routes a page's requests to `host` to queued answers, by the name `nameOf(url)` gives.
// An answer may also be { abort: true }: the request cannot be sent.
async function routeQueued(page, host, replies, nameOf) {
  await page.route(`${host}/**`, async (route) => {
    const request = route.request();
    const url = request.url();
    replies.asked.push({ method: request.method(), url, headers: await request.allHeaders(), body: parsed(request.postData() ?? '') });
    const answer = replies.next(nameOf(new URL(url)));
    if (answer.hang) return replies.held.push(route);
    if (answer.abort) return route.abort('connectionrefused');
    await route.fulfill({
      status: answer.status ?? 200,
      headers: { 'content-type': typeOf(answer), 'access-control-allow-origin': '*' },
      body: bodyOf(answer),
    });
  });
}

// The Gemini API for one page, answering by model name.
export function fakeGemini() {
  const replies = answerQueues();
  return {
    ...replies,
    attach: (page) => routeQueued(page, GEMINI_HOST, replies, (url) => geminiModel(url.pathname)),
  };
}

// The Agnes API as a page reaches it without the app, answering by path.
export function fakeDirectAgnes() {
  const replies = answerQueues();
  return { ...replies, attach: (page) => routeQueued(page, AGNES_HOST, replies, (url) => url.pathname) };
}

export function geminiModel(path) {
  return /\/models\/([^/:]+):generateContent$/.exec(path)?.[1] ?? path;
}

// A Gemini answer with the given parts in its first candidate.
export function geminiParts(parts, extra = {}) {
  return { json: { candidates: [{ content: { role: 'model', parts }, ...extra }] } };
}

// An online server of kind "Netlify" that holds Agnes and Gemini keys of its own: it serves the
// built page and answers its AI paths from queues, recording what it was asked.
export async function startOnlineServer() {
  const page = await readFile(await builtPagePath());
  const replies = answerQueues();
  const server = createServer(async (req, res) => {
    const path = new URL(req.url, 'http://x').pathname;
    if (path === '/') return res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' }).end(page);
    if (path === '/__tavil_ping') {
      return res.writeHead(200, { 'content-type': 'text/plain', 'X-Tavil-Server': 'Netlify', 'X-Tavil-Keys': 'agnes,gemini' }).end('ok');
    }
    let text = '';
    for await (const chunk of req) text += chunk;
    replies.asked.push({ method: req.method, url: req.url, headers: req.headers, body: parsed(text) });
    const answer = replies.next(path);
    res.writeHead(answer.status ?? 200, { 'content-type': typeOf(answer) }).end(bodyOf(answer));
  });
  const origin = await listen(server);
  return { url: `${origin}/`, ...replies, stop: () => close(server) };
}

// Calls `window.ai[name](...args)` in the page. Gives { value } or { error: { message, status,
// code, noModel } }; picture data comes back as { type, size, width, height }.
export function callAi(page, name, ...args) {
  return page.evaluate(async ({ name, args }) => {
    try {
      const value = await window.ai[name](...args);
      if (!(value instanceof Blob)) return { value };
      const bitmap = await createImageBitmap(value);
      return { value: { type: value.type, size: value.size, width: bitmap.width, height: bitmap.height } };
    } catch (error) {
      const { message, status, code, noModel } = error;
      return { error: JSON.parse(JSON.stringify({ message, status, code, noModel })) };
    }
  }, { name, args });
}

// Types keys into the fields as a user would, without saving them.
export function typeKeys(page, keys) {
  return page.evaluate((keys) => {
    for (const [id, value] of Object.entries(keys)) document.getElementById(id).value = value;
  }, keys);
}
