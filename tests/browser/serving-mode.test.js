// How the page tells the user what kind of server delivered it, against servers that are not the app.
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { builtPagePath } from './support/built-page.js';
import { launchChromium } from './support/chromium.js';
import { startFakeServer } from './support/fake-server.js';
import { withPage } from './support/page.js';

let browser;

before(async () => {
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

// Serves the page from a fake server answering the ping as given, for the length of one test.
async function withFakeServer(t, ping, run) {
  const server = await startFakeServer({ ping });
  t.after(() => server.stop());
  await withPage(t, browser, server.url, (page) => run(page, new URL(server.url).host));
}

test('a page opened as a file shows the red bar without any network request', async (t) => {
  const fileUrl = pathToFileURL(await builtPagePath()).href;
  await withPage(t, browser, fileUrl, async (page, log) => {
    await page.waitForSelector('#modeBar.red');
    assert.equal(
      await page.textContent('#modeText'),
      'Opened as a file — the render will fail with online footage. Close this tab and double-click “Start Sonavela.bat” instead. (AI footage needs the launcher.)',
    );
    const fontService = 'https://fonts.googleapis.com/';
    const others = log.requests.filter((url) => url !== fileUrl && !url.startsWith(fontService));
    assert.deepEqual(others, []);
  });
});

const HTTP_TEXT =
  'Served over http, but the clip proxy did not answer — online footage may come out as still pictures. Close this tab and start from “Start Sonavela.bat”.';

const notTheApp = [
  ['a body other than "ok"', { status: 200, body: 'pong' }],
  ['an error status', { status: 500, body: 'ok' }],
  ['no answer before the time-out', { hang: true }],
];

for (const [name, ping] of notTheApp) {
  test(`a ping with ${name} gives the orange bar`, async (t) => {
    await withFakeServer(t, ping, async (page) => {
      await page.waitForSelector('#modeBar.orange');
      assert.equal(await page.textContent('#modeText'), HTTP_TEXT);
    });
  });
}

const otherServers = [
  ['no X-Tavil-Server header counts as "local"', {}, (host) => `Local server connected — render will work. (local server at ${host})`],
  ['an online host is named', { 'X-Tavil-Server': 'Netlify' }, (host) => `Online server connected — render will work. (Netlify, ${host})`],
];

for (const [name, headers, text] of otherServers) {
  test(`green bar: ${name}`, async (t) => {
    await withFakeServer(t, { status: 200, body: ' ok\n', headers }, async (page, host) => {
      await page.waitForSelector('#modeBar.green');
      assert.equal(await page.textContent('#modeText'), text(host));
    });
  });
}
