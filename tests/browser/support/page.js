// Opens the page in a fresh browser context for one test. The context reaches only loopback and
// local files; anything else is blocked, so no test depends on the internet. Uncaught page errors
// fail the test; on any failure a screenshot goes to test-artifacts/.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join, resolve } from 'node:path';

const ARTIFACTS = resolve(import.meta.dirname, '..', '..', '..', 'test-artifacts');
export const VIEWPORT = { width: 1440, height: 920 };

function isLocal(url) {
  const { protocol, hostname } = new URL(url);
  return protocol === 'file:' || protocol === 'data:' || protocol === 'blob:' || hostname === '127.0.0.1';
}

async function screenshot(page, name) {
  await mkdir(ARTIFACTS, { recursive: true });
  const file = join(ARTIFACTS, `${name.replace(/[^\w.-]+/g, '-')}.png`);
  await page.screenshot({ path: file, fullPage: true }).catch(() => {});
  return file;
}

// The page opens the Studio over the classic page unless told otherwise; a context that has
// chosen no view yet starts on the classic page.
function startClassic() {
  try {
    if (localStorage.getItem('sonavela.ui') === null) localStorage.setItem('sonavela.ui', 'classic');
  } catch {
    // A frame without storage has no view to choose.
  }
}

// A bare page for benchmarks, on the classic view, so the Studio's own frame loop costs nothing.
export async function classicPage(browser, options) {
  const page = await browser.newPage(options);
  await page.addInitScript(startClassic);
  return page;
}

// Runs `run(page, log)` on `url`; log holds { pageErrors, consoleErrors, requests }.
// `allowPageErrors` is for tests that raise uncaught errors on purpose; `beforeLoad(page)` runs
// before the page is opened (to take over its clock, for example); `studio` starts in the Studio.
export async function withPage(t, browser, url, run, { allowPageErrors = false, beforeLoad, studio = false } = {}) {
  const context = await browser.newContext({ viewport: VIEWPORT });
  if (!studio) await context.addInitScript(startClassic);
  await context.route('**/*', (route) =>
    isLocal(route.request().url()) ? route.continue() : route.abort('blockedbyclient'));
  const page = await context.newPage();
  const log = { pageErrors: [], consoleErrors: [], requests: [] };
  page.on('pageerror', (error) => log.pageErrors.push(error.message));
  page.on('console', (msg) => msg.type() === 'error' && log.consoleErrors.push(msg.text()));
  page.on('request', (request) => log.requests.push(request.url()));
  try {
    await beforeLoad?.(page);
    await page.goto(url);
    await run(page, log);
    if (!allowPageErrors) assert.deepEqual(log.pageErrors, [], 'uncaught errors in the page');
  } catch (error) {
    const file = await screenshot(page, t.name);
    t.diagnostic(`screenshot: ${file}`);
    for (const line of log.consoleErrors) t.diagnostic(`console error: ${line}`);
    throw error;
  } finally {
    // A test may have killed the browser on purpose.
    if (context.browser()?.isConnected()) await context.close();
  }
}
