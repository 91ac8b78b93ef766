// Stock footage tests: the page's own modules in front of the real shell, whose Pexels relay asks a
// fake Pexels and whose clip relay reaches the outside world of media-world.js as its proxy.
// Every stock clip is a flat colour, so a frame shows which clip it came from.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { after } from 'node:test';
import { startOutsideWorld } from './media-world.js';
import { startShell } from './shell.js';
import { pageSuite } from './suite.js';

export const COLOURS = {
  red: [255, 0, 0],
  lime: [0, 255, 0],
  blue: [0, 0, 255],
  yellow: [255, 255, 0],
  magenta: [255, 0, 255],
  cyan: [0, 255, 255],
  orange: [255, 128, 0],
  white: [255, 255, 255],
};

const distance = (a, b) => a.reduce((sum, v, k) => sum + (v - b[k]) ** 2, 0);

// The colour of the palette nearest to an RGB triple, or '' when none is near.
export function colourName(rgb) {
  const [name, value] = Object.entries(COLOURS).reduce((best, entry) => (distance(rgb, entry[1]) < distance(rgb, best[1]) ? entry : best));
  return distance(rgb, value) <= 3 * 40 ** 2 ? name : '';
}

// The colour near the top left corner of the exported video's frame at `t` seconds.
export function exportedColourAt(file, t) {
  const stdout = execFileSync('ffmpeg', ['-nostdin', '-v', 'error', '-ss', t.toFixed(3), '-i', file, '-frames:v', '1',
    '-vf', 'scale=16:9:flags=area', '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-']);
  const at = (1 * 16 + 1) * 3;
  return colourName([...stdout.subarray(at, at + 3)]);
}

// <colour>.mp4: 2 s of the colour, 160×90 H.264 with a key frame every second; <colour>.jpg: its
// poster. Large enough (about 3 kB) to pass for a clip, not an error page.
export function makeStockFixtures(dir) {
  const ffmpeg = (...args) => execFileSync('ffmpeg', ['-v', 'error', '-y', ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  for (const colour of Object.keys(COLOURS)) {
    ffmpeg('-f', 'lavfi', '-i', `color=c=${colour}:s=160x90:r=25:d=2`, '-pix_fmt', 'yuv420p', '-c:v', 'libx264', '-g', '25',
      '-movflags', '+faststart', join(dir, `${colour}.mp4`));
    ffmpeg('-f', 'lavfi', '-i', `color=c=${colour}:s=160x90`, '-frames:v', '1', join(dir, `${colour}.jpg`));
  }
}

const JSON_TYPE = 'application/json';

// A fake Pexels API. Each search is answered from a table by its words: { videos } as JSON, or a
// raw { status, type, body }; words not in the table are answered by `others(words)`, by default
// nothing found. Every request is recorded.
export async function startFakePexels() {
  const answers = new Map();
  const nothing = () => ({ videos: [] });
  let others = nothing;
  const requests = [];
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://pexels');
    requests.push({ path: url.pathname, query: Object.fromEntries(url.searchParams), authorization: req.headers.authorization ?? null });
    if (url.pathname !== '/videos/search') return res.writeHead(404, { 'content-type': JSON_TYPE }).end('{"error":"not here"}');
    const words = url.searchParams.get('query');
    const answer = answers.get(words) ?? others(words);
    if (answer.videos) return res.writeHead(200, { 'content-type': JSON_TYPE }).end(JSON.stringify({ page: 1, per_page: 25, videos: answer.videos }));
    res.writeHead(answer.status ?? 200, { 'content-type': answer.type ?? JSON_TYPE }).end(answer.body ?? '');
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    requests,
    answer: (words, answer) => answers.set(words, answer),
    answerOthers: (answer) => { others = answer; },
    // The searches made, as their words.
    searched: () => requests.filter((r) => r.path === '/videos/search').map((r) => r.query.query),
    reset: () => { answers.clear(); others = nothing; requests.length = 0; },
    stop: async () => {
      server.closeAllConnections();
      await new Promise((done) => server.close(done));
    },
  };
}

export const WEB_PAGE = { type: 'text/html; charset=utf-8', body: `<!doctype html><title>Sign in</title>${'<p>Please sign in to download.</p>'.repeat(80)}` };

// One suite per test file: fixtures, the outside world, the fake Pexels, the shell and the browser.
// `open(t, run)` opens the page once it has found its server, with the world answering outside hosts.
// `env()`, when given, starts further fakes and gives the shell's variables that lead to them.
export function stockSuite({ env } = {}) {
  const stock = {};
  async function startShellWorld() {
    stock.world = await startOutsideWorld();
    stock.pexels = await startFakePexels();
    stock.shell = await startShell({
      env: {
        http_proxy: stock.world.proxy,
        // No download leaves this machine, not even one over https.
        https_proxy: stock.world.proxy,
        // The fake Pexels sits on loopback, where the real one is not: asked directly, not by the proxy.
        no_proxy: '127.0.0.1',
        BROVIK_PEXELS_BASE: stock.pexels.origin,
        BROVIK_AGNES_BASE: stock.world.origin,
        ...(await env?.()),
      },
    });
    return stock.shell.url;
  }
  const suite = pageSuite({ voice: true, files: makeStockFixtures, relayTo: startShellWorld });
  after(async () => {
    await stock.shell?.stop();
    await stock.pexels?.stop();
    await stock.world?.stop();
  });

  const file = (name) => readFileSync(join(suite.dir, name));

  // A Pexels video record of one colour. files: "mp4", "webm" (no MP4 among them) or "none";
  // clip and poster: "ok", "web page" (an HTML page with status 200) or "missing" (404).
  stock.video = ({ id, colour, files = 'mp4', clip = 'ok', poster = 'ok' }) => {
    const link = `http://videos.pexels.com/video-files/${id}/${colour}.${files === 'webm' ? 'webm' : 'mp4'}`;
    // Never answered: the small file is the wrong pick for any video shape.
    const small = `http://videos.pexels.com/video-files/${id}/${colour}-small.mp4`;
    const image = `http://images.pexels.com/videos/${id}/${colour}.jpg`;
    const serve = (address, how, type, name) => {
      if (how === 'ok') stock.world.answer(address, { type, body: file(name) });
      else if (how === 'web page') stock.world.answer(address, WEB_PAGE);
    };
    serve(link, clip, 'video/mp4', `${colour}.mp4`);
    serve(image, poster, 'image/jpeg', `${colour}.jpg`);
    const type = files === 'webm' ? 'video/webm' : 'video/mp4';
    return {
      id,
      url: `https://www.pexels.com/video/${colour}-${id}/`,
      image,
      duration: 2,
      user: { name: `Maker ${id}` },
      video_files: files === 'none' ? [] : [
        { id: id * 10, quality: 'sd', file_type: type, width: 640, height: 360, link: small },
        { id: id * 10 + 1, quality: 'hd', file_type: type, width: 1280, height: 720, link },
      ],
    };
  };

  stock.suite = suite;
  // Each page starts with empty tables and records. The page's state record is also window.S, for
  // waiting on it with plain predicates.
  stock.open = (t, run, options) => suite.open(t, async (page, log) => {
    stock.world.reset();
    stock.pexels.reset();
    await stock.world.attach(page);
    await page.evaluate(async () => { window.S = (await import('/core/state.js')).S; });
    await page.waitForFunction(() => window.S.serverOK);
    await run(page, log);
  }, options);
  return stock;
}

// Runs in the page: window.stock with the page's footage modules and three helpers. scenes(texts,
// end) puts one scene per text into the page, of equal length up to `end` seconds; change(id,
// value) sets a control as a user does, with its change event; previewCorner() reads the preview's
// colour near its top left corner, away from any caption.
export async function useStockPage(page) {
  await page.evaluate(async () => {
    const paths = ['/core/state.js', '/core/problems.js', '/footage/footage-step.js', '/footage/stock-clips.js',
      '/footage/stock-search.js', '/footage/pool.js', '/footage/pool-view.js', '/footage/local-files.js', '/shots/shot-list.js'];
    const modules = Object.assign({}, ...(await Promise.all(paths.map((path) => import(path)))));
    const { S, renderShotList } = modules;
    const scenes = (texts, end = texts.length) => {
      const len = end / texts.length;
      S.scenes = texts.map((text, i) => ({
        i, start: i * len, end: (i + 1) * len, text, term: text.toLowerCase(), itemId: null, locked: false, repeat: false,
      }));
      // New scenes get their rows in the shot list, as the page's own scene making gives them.
      renderShotList();
      return S.scenes;
    };
    const change = (id, value) => {
      const el = document.getElementById(id);
      if (typeof value === 'boolean') el.checked = value;
      else el.value = String(value);
      el.dispatchEvent(new Event('change', { bubbles: true }));
    };
    const previewCorner = () => {
      const canvas = document.getElementById('preview');
      const [x, y] = [Math.floor(canvas.width / 10), Math.floor(canvas.height / 10)];
      return [...canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)];
    };
    window.stock = { ...modules, scenes, change, previewCorner };
  });
}

// Settings under which the preview shows a clip's colour as it is: no darkening, grading or effects.
export const PLAIN_LOOK = { dimPct: 0, vignette: false, crossfade: false, kenburns: false, grade: 'none', noiseType: 'off', retro: 'none', atmos: 'off' };

// Moves the preview with the position slider, as a user drags it, and waits for the wanted colour.
export async function previewAt(page, t, colour) {
  await page.evaluate((t) => {
    const slider = document.getElementById('scrub');
    slider.value = String(Math.round(t * 10));
    slider.dispatchEvent(new Event('input', { bubbles: true }));
  }, t);
  const shows = (want) => window.stock.previewCorner().every((v, k) => Math.abs(v - want[k]) <= 40);
  const shown = await page.waitForFunction(shows, COLOURS[colour], { timeout: 10_000 })
    .then(() => null, () => page.evaluate(() => window.stock.previewCorner()));
  assert.equal(shown, null, `at ${t.toFixed(2)} s the preview shows ${shown} instead of ${colour}`);
}
