// One browser and one page server shared by every test of a file: started before the first test,
// stopped after the last. The page comes from the page's source modules (`server: 'source'`) or
// from the real executable (`server: 'shell'`). `voice` adds the spoken voiceover fixtures (their
// folder is served under /files/); `files(dir)` writes further files into that folder. `relayTo()`
// starts (or names) a shell that answers the source page's server requests (see source-page.js) and
// gives its address; it runs here because hooks of one file may run at the same time.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { launchChromium } from './chromium.js';
import { withPage } from './page.js';
import { startShell } from './shell.js';
import { startSourcePage } from './source-page.js';
import { makeVoiceFixtures } from './voice-fixtures.js';

export function pageSuite({ server = 'source', voice = false, files, relayTo } = {}) {
  const cleanups = [];
  const suite = {
    browser: null,
    url: '',
    dir: '',
    fixtures: null,
    // Runs `run(page, log)` on the suite's page in a fresh context (see withPage).
    open: (t, run, options) => withPage(t, suite.browser, suite.url, run, options),
  };
  before(async () => {
    if (voice) {
      suite.fixtures = await makeVoiceFixtures();
      suite.dir = suite.fixtures.dir;
      cleanups.push(() => suite.fixtures.remove());
    }
    if (files) {
      if (!suite.dir) {
        const dir = await mkdtemp(join(tmpdir(), 'sonavela-files-'));
        suite.dir = dir;
        cleanups.push(() => rm(dir, { recursive: true, force: true }));
      }
      await files(suite.dir);
    }
    const site = server === 'shell'
      ? await startShell()
      : await startSourcePage({ filesDir: suite.dir || undefined, relayTo: await relayTo?.() });
    cleanups.push(() => site.stop());
    suite.url = site.url;
    suite.browser = await launchChromium();
    cleanups.push(() => suite.browser.close());
  });
  after(async () => {
    for (const cleanup of cleanups.reverse()) await cleanup();
  });
  return suite;
}
