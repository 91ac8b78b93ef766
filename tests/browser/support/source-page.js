// The editor page from its source modules, for tests that reach into the page's state. It has the
// real markup and styles, and a test can import any page module with `import('/core/state.js')`
// and gets the very instances the page itself uses (see source-bundle.js).
// The bundled fonts are served under /fonts/ from their npm packages, as the app serves its copies.
// Files from `filesDir` are served under /files/. With `relayTo` (the address of a running shell)
// every other request the page sends its server (the ping, the relays) goes to that shell, so the
// page's own modules run against the real relays.
import { existsSync, readdirSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createServer, request as httpRequest } from 'node:http';
import { basename, join, resolve } from 'node:path';
import * as esbuild from 'esbuild';
import { logoPng } from '../../../assets/artwork.mjs';
import { assemblePage } from '../../../page/assemble.mjs';
import { BUNDLE_PATH, bundleSourceModules } from './source-bundle.js';

const PAGE_DIR = resolve(import.meta.dirname, '..', '..', '..', 'page');
const FONT_PACKAGES = resolve(PAGE_DIR, '..', 'node_modules', '@fontsource');

async function sourcePageHtml() {
  const styles = await esbuild.build({ entryPoints: [join(PAGE_DIR, 'styles', 'page.css')], bundle: true, write: false, logLevel: 'silent' });
  // The worker starts from text, so it is bundled as the real page carries it.
  const worker = await esbuild.build({
    entryPoints: [join(PAGE_DIR, 'worker', 'main.js')], bundle: true, write: false, format: 'esm', target: 'es2022', charset: 'utf8', logLevel: 'silent',
  });
  return assemblePage(await readFile(join(PAGE_DIR, 'index.html'), 'utf8'), {
    styles: styles.outputFiles[0].text,
    script: "import '/main.js';",
    worker: worker.outputFiles[0].text.trim(),
    logo: `data:image/png;base64,${logoPng(64).toString('base64')}`,
  });
}

// Whether a path names a page module, such as /voice/wave.js.
function isModulePath(path) {
  return /^\/(?:[\w-]+\/)*[\w.-]+\.js$/.test(path) && !path.includes('..');
}

// The text served at a module path: the bundle, a module's stand-in, or a module as it is — outside
// the bundle, or asked for with a query (`/captions/ensure-fonts.js?fresh`), which makes a module
// instance of its own; null when there is no such module.
async function moduleText(path, query, modules) {
  if (path === BUNDLE_PATH) return modules.bundle;
  if (!query && modules.stubs.has(path)) return modules.stubs.get(path);
  if (!isModulePath(path)) return null;
  const file = join(PAGE_DIR, path);
  return existsSync(file) ? readFile(file) : null;
}

// A bundled font such as /fonts/noto-naskh-arabic-arabic-400-normal.woff2, from the package its
// name starts with, or null.
function fontFile(path) {
  const name = /^\/fonts\/([a-z0-9-]+\.woff2)$/.exec(path)?.[1];
  if (!name || !existsSync(FONT_PACKAGES)) return null;
  const owner = readdirSync(FONT_PACKAGES).find((pkg) => name.startsWith(`${pkg}-`));
  const file = owner && join(FONT_PACKAGES, owner, 'files', name);
  return file && existsSync(file) ? file : null;
}

// Headers of one connection, not of the message.
const HOP_BY_HOP = ['connection', 'keep-alive', 'transfer-encoding', 'upgrade'];

function endToEnd(headers) {
  return Object.fromEntries(Object.entries(headers).filter(([name]) => !HOP_BY_HOP.includes(name)));
}

// Passes one request on to the shell as its own page would send it: addressed to the shell, and
// same-origin from the shell's point of view. Status, headers and body come back unchanged.
function forward(req, res, shellUrl) {
  const shell = new URL(shellUrl);
  const headers = { ...endToEnd(req.headers), host: shell.host };
  if (headers.origin) headers.origin = shell.origin;
  if (headers.referer) headers.referer = shell.href;
  const upstream = httpRequest({ hostname: shell.hostname, port: shell.port, path: req.url, method: req.method, headers }, (answer) => {
    res.writeHead(answer.statusCode, endToEnd(answer.headers));
    answer.pipe(res);
  });
  upstream.on('error', (error) => {
    if (!res.headersSent) res.writeHead(502, { 'Content-Type': 'text/plain' });
    res.end(`shell unreachable: ${error.message}`);
  });
  // A page that gives up on a download stops the shell's download too.
  res.on('close', () => upstream.destroy());
  req.pipe(upstream);
}

export async function startSourcePage({ filesDir, relayTo } = {}) {
  const [html, modules] = await Promise.all([sourcePageHtml(), bundleSourceModules(PAGE_DIR)]);
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://x');
    const path = decodeURIComponent(url.pathname);
    const module = await moduleText(path, url.search, modules);
    const file = filesDir && path.startsWith('/files/') ? join(filesDir, basename(path)) : null;
    const font = fontFile(path);
    if (path === '/') {
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(html);
    } else if (font) {
      res.writeHead(200, { 'Content-Type': 'font/woff2' }).end(await readFile(font));
    } else if (relayTo && !module && !file) {
      forward(req, res, relayTo);
    } else if (path === '/__tavil_ping') {
      res.writeHead(200, { 'Content-Type': 'text/plain', 'X-Tavil-Server': 'App' }).end('ok');
    } else if (module) {
      res.writeHead(200, { 'Content-Type': 'text/javascript' }).end(module);
    } else if (file && existsSync(file)) {
      res.writeHead(200, { 'Content-Type': 'application/octet-stream' }).end(await readFile(file));
    } else {
      res.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  async function stop() {
    server.closeAllConnections();
    await new Promise((done) => server.close(done));
  }
  return { url: `http://127.0.0.1:${server.address().port}/`, stop };
}
