// AI video tests: the stock world of stock-world.js (the page's own modules in front of the real
// shell, the outside world as the shell's proxy, coloured clips) with a fake Agnes video API behind
// the shell's Agnes relay, and a virtual clock in the page, so that a run's minutes of waiting
// pass at once and always in the same order.
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after } from 'node:test';
import { stockSuite, useStockPage } from './stock-world.js';

function parsed(text) {
  try {
    return JSON.parse(text);
  } catch {
    return text || null;
  }
}

function reply(res, { status = 200, json, type, body }) {
  const text = json === undefined ? body ?? '' : JSON.stringify(json);
  res.writeHead(status, { 'content-type': type ?? (json === undefined ? 'text/plain' : 'application/json') }).end(text);
}

// Orders (POST /v1/videos) are answered from a queue in turn; polls (GET /agnesapi) by the job's
// own script, whose last answer repeats. An answer { status, json } or { status, type, body }, or
// { hold: true }: kept unanswered until `release(answer)`; `nextHold()` settles when the next
// request is kept. Every request is recorded.
export async function startFakeAgnesVideo() {
  const orders = [];
  const scripts = new Map();
  const asked = [];
  const held = [];
  const holdWatchers = [];
  const pollAnswer = (id) => {
    const script = scripts.get(id);
    if (!script) return { status: 404, json: { error: { message: `no job ${id}` } } };
    return script.length > 1 ? script.shift() : script[0];
  };
  const server = createServer(async (req, res) => {
    let text = '';
    for await (const chunk of req) text += chunk;
    const url = new URL(req.url, 'http://agnes');
    asked.push({ method: req.method, path: url.pathname, query: Object.fromEntries(url.searchParams), headers: req.headers, body: parsed(text) });
    const answer = url.pathname === '/v1/videos' ? orders.shift() ?? { status: 500, json: { error: { message: 'no order queued' } } }
      : pollAnswer(url.searchParams.get('video_id'));
    if (!answer.hold) return reply(res, answer);
    held.push(res);
    holdWatchers.splice(0).forEach((notify) => notify());
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const dropHeld = () => held.splice(0).forEach((res) => res.destroy());
  return {
    base: `http://127.0.0.1:${server.address().port}`,
    asked,
    order: (...answers) => orders.push(...answers),
    job: (id, ...answers) => scripts.set(id, answers),
    release: (answer) => reply(held.shift(), answer),
    nextHold: () => new Promise((notify) => holdWatchers.push(notify)),
    reset() {
      dropHeld();
      orders.length = 0;
      scripts.clear();
      asked.length = 0;
    },
    async stop() {
      dropHeld();
      server.closeAllConnections();
      await new Promise((done) => server.close(done));
    },
  };
}

// Runs in the page: window.virtualClock(start) makes a clock for the run. Its loops run side by
// side; time moves on, to the earliest wake-up, only once every loop is asleep, never while one
// is waiting for an answer. `pending()` counts the sleeps not yet ended.
function installVirtualClock() {
  window.virtualClock = (start) => {
    let t = start;
    let live = 0;
    let queued = false;
    const sleepers = [];
    const advance = () => {
      queued = false;
      if (!sleepers.length || sleepers.length < Math.max(live, 1)) return;
      t = Math.max(t, Math.min(...sleepers.map((s) => s.at)));
      for (const sleeper of sleepers.filter((s) => s.at <= t)) sleeper.wake();
    };
    const kick = () => {
      if (queued) return;
      queued = true;
      setTimeout(advance, 0);
    };
    return {
      now: () => t,
      pending: () => sleepers.length,
      sleep: (ms, signal) => new Promise((resolve) => {
        if (signal?.aborted) return resolve();
        const sleeper = {
          at: t + Math.max(0, ms),
          wake() {
            sleepers.splice(sleepers.indexOf(sleeper), 1);
            signal?.removeEventListener('abort', cut);
            resolve();
          },
        };
        const cut = () => {
          sleeper.wake();
          kick();
        };
        signal?.addEventListener('abort', cut);
        sleepers.push(sleeper);
        kick();
      }),
      together: (tasks) => {
        live += tasks.length;
        return Promise.all(tasks.map(async (task) => {
          try {
            return await task();
          } finally {
            live -= 1;
            kick();
          }
        }));
      },
    };
  };
}

// Runs in the page: window.video with the AI video modules, and records of what the run did at
// which virtual time: `calls`, the page's requests to the Agnes relay, and `lines`, every text
// the "agnesStatus" line showed. `clock` is the clock of the run under test.
async function useVideoModules() {
  const paths = ['/ai-video/agnes-videos.js', '/ai-video/agnes-jobs.js', '/pictures/current-style.js', '/core/problems.js'];
  const modules = Object.assign({}, ...(await Promise.all(paths.map((path) => import(path)))));
  const video = { ...modules, clock: null, calls: [], lines: [] };
  const at = () => video.clock?.now() ?? null;
  const pageFetch = window.fetch;
  window.fetch = (input, init) => {
    const url = String(input);
    if (url.startsWith('/agnes/')) video.calls.push({ t: at(), method: init?.method ?? 'GET', url });
    return pageFetch(input, init);
  };
  new MutationObserver((records) => {
    for (const record of records) for (const node of record.addedNodes) video.lines.push({ t: at(), text: node.textContent });
  }).observe(document.getElementById('agnesStatus'), { childList: true });
  window.video = video;
}

// One suite per file. `open(t, run)` opens the page with the stock page helpers (window.stock),
// the video modules (window.video) and the virtual clock, and empty fakes.
export function agnesVideoSuite() {
  const av = {};
  const stock = stockSuite({
    env: async () => {
      av.agnes = await startFakeAgnesVideo();
      return { BROVIK_AGNES_BASE: av.agnes.base };
    },
  });
  after(async () => {
    await av.agnes?.stop();
  });
  av.stock = stock;
  // The world serves a coloured clip (from stock-world.js's fixtures) at `address`.
  av.clip = (address, colour) => stock.world.answer(address, { type: 'video/mp4', body: readFileSync(join(stock.suite.dir, `${colour}.mp4`)) });
  av.open = (t, run, options) => stock.open(t, async (page, log) => {
    av.agnes.reset();
    await useStockPage(page);
    await page.evaluate(installVirtualClock);
    await page.evaluate(useVideoModules);
    await run(page, log);
  }, options);
  return av;
}
