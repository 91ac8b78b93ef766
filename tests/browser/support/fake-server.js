// A web server that is not the app: it serves the built page with the app's cross-origin and
// isolation headers, and answers the ping however a test asks.
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { builtPagePath } from './built-page.js';

const PAGE_HEADERS = {
  'Access-Control-Allow-Origin': '*',
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'credentialless',
  'Cross-Origin-Resource-Policy': 'cross-origin',
  'Cache-Control': 'no-store',
};

// `ping`: { status, body, headers } of the ping's answer, or { hang: true } for none at all.
export async function startFakeServer({ ping }) {
  const page = await readFile(await builtPagePath());
  const hanging = new Set();
  const server = createServer((req, res) => {
    const path = new URL(req.url, 'http://x').pathname;
    if (path === '/__tavil_ping') {
      if (ping.hang) return hanging.add(res);
      res.writeHead(ping.status ?? 200, { ...PAGE_HEADERS, 'Content-Type': 'text/plain', ...ping.headers });
      return res.end(ping.body ?? '');
    }
    if (path === '/') {
      res.writeHead(200, { ...PAGE_HEADERS, 'Content-Type': 'text/html; charset=utf-8' });
      return res.end(page);
    }
    res.writeHead(404, PAGE_HEADERS);
    res.end(`Not found: ${path}`);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));

  async function stop() {
    for (const res of hanging) res.destroy();
    server.closeAllConnections();
    await new Promise((done) => server.close(done));
  }
  return { url: `http://127.0.0.1:${server.address().port}/`, stop };
}
