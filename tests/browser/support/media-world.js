// Footage tests: clips and pictures made by ffmpeg, the page's media modules bundled for
// injection into any page, and a fake outside world. The world answers the browser's requests to
// outside hosts (through request routing) and the shell's relay (as its http proxy), from one
// table of answers, and also serves as a second loopback origin.
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { pageBundle } from './page-bundle.js';

// clip: one second of test pattern, 160×90 H.264 MP4; still: a 160×90 JPEG of it; wide and
// tall: two-colour PNGs (red left or top, blue right or bottom); blankPage: a file:// address.
export async function makeMediaFixtures() {
  const dir = await mkdtemp(join(tmpdir(), 'sonavela-media-'));
  const ffmpeg = (...args) => execFileSync('ffmpeg', ['-v', 'error', '-y', ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  const at = (name) => join(dir, name);
  ffmpeg('-f', 'lavfi', '-i', 'testsrc=size=160x90:rate=25', '-t', '1', '-pix_fmt', 'yuv420p', '-c:v', 'libx264', '-movflags', '+faststart', at('clip.mp4'));
  ffmpeg('-f', 'lavfi', '-i', 'testsrc=size=160x90', '-frames:v', '1', at('still.jpg'));
  for (const [name, stack, size] of [['wide.png', 'hstack', '200x100'], ['tall.png', 'vstack', '90x160']]) {
    ffmpeg('-f', 'lavfi', '-i', `color=red:s=${size}`, '-f', 'lavfi', '-i', `color=blue:s=${size}`,
      '-filter_complex', stack, '-frames:v', '1', at(name));
  }
  await writeFile(at('blank.html'), '<!doctype html><title>media</title>');
  const [clip, still, wide, tall] = await Promise.all(['clip.mp4', 'still.jpg', 'wide.png', 'tall.png'].map((n) => readFile(at(n))));
  return { clip, still, wide, tall, blankPage: pathToFileURL(at('blank.html')).href, remove: () => rm(dir, { recursive: true, force: true }) };
}

// The media modules with the page state and the serving-mode check, as window.media.
const MEDIA_MODULES = `
  import * as fetching from './core/media-fetch.js';
  import * as elements from './core/media-elements.js';
  import * as ladder from './core/media-ladder.js';
  import { makePoster } from './core/media-poster.js';
  import { detectMode } from './core/detect-mode.js';
  import { S } from './core/state.js';
  window.media = { ...fetching, ...elements, ...ladder, makePoster, detectMode, S };`;

// Puts the media modules into the open page and finds out how it was served, as the page does.
export async function useMediaModules(page) {
  await page.addScriptTag({ content: await pageBundle(MEDIA_MODULES) });
  return page.evaluate(async () => {
    await window.media.detectMode();
    return { mode: window.media.S.mode, serverOK: window.media.S.serverOK };
  });
}

// An answer is { status, type, body, cors, redirect }. cors true allows any page to read it;
// false allows only the host's own site, as a host that guards its files does (request routing
// would otherwise allow the asking page by itself).
function headersOf({ type, cors = true, redirect }) {
  return {
    ...(type ? { 'content-type': type } : {}),
    'access-control-allow-origin': cors ? '*' : 'https://www.pexels.com',
    ...(redirect ? { location: redirect } : {}),
  };
}

function send(res, answer) {
  const status = answer.status ?? (answer.redirect ? 302 : 200);
  res.writeHead(status, headersOf(answer)).end(answer.body ?? '');
}

const NOT_HERE = { status: 404, type: 'text/plain', body: 'not here' };

// Listens on a free loopback port; returns the server's stop.
async function serveLocally(server) {
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return async () => {
    server.closeAllConnections();
    await new Promise((done) => server.close(done));
  };
}

export async function startOutsideWorld() {
  const answers = new Map();
  const asked = [];
  const server = createServer((req, res) => {
    // Absolute addresses come from a client using the world as its proxy; paths from the browser.
    const url = req.url.startsWith('/') ? `http://${req.headers.host}${req.url}` : req.url;
    asked.push({ url, by: req.url.startsWith('/') ? 'browser' : 'relay' });
    send(res, answers.get(url) ?? NOT_HERE);
  });
  const stop = await serveLocally(server);
  const origin = `http://127.0.0.1:${server.address().port}`;

  // Every outside address the page asks for gets its answer from the table, or no connection.
  async function attach(page) {
    const outside = (url) => url.protocol.startsWith('http') && url.hostname !== '127.0.0.1';
    await page.route(outside, async (route) => {
      const url = route.request().url();
      asked.push({ url, by: 'browser' });
      const answer = answers.get(url);
      if (!answer) return route.abort('internetdisconnected');
      await route.fulfill({ status: answer.status ?? 200, headers: headersOf(answer), body: answer.body ?? '' });
    });
  }

  return {
    origin,
    proxy: origin,
    asked,
    attach,
    stop,
    answer: (url, answer) => answers.set(url, answer),
    reset: () => { answers.clear(); asked.length = 0; },
  };
}

// A web server that is not the app: an empty page, a ping answered "ok", and a clip relay that
// answers each address as `clip(address)` says.
export async function startSite({ clip }) {
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    if (url.pathname === '/') return res.writeHead(200, { 'Content-Type': 'text/html' }).end('<!doctype html><title>site</title>');
    if (url.pathname === '/__tavil_ping') return res.writeHead(200, { 'Content-Type': 'text/plain', 'X-Tavil-Server': 'Netlify' }).end('ok');
    if (url.pathname === '/clip') return send(res, clip(url.searchParams.get('url')) ?? NOT_HERE);
    send(res, NOT_HERE);
  });
  const stop = await serveLocally(server);
  return { url: `http://127.0.0.1:${server.address().port}/`, stop };
}
