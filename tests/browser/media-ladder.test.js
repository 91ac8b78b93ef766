// Footage through the route ladder in Chromium: from the app's relay, from a page opened as a
// file, from another server, with the outside hosts and public relays answered by the test.
import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { PROXIES, relayAddress } from '../../page/core/media-routes.js';
import { launchChromium } from './support/chromium.js';
import { makeMediaFixtures, startOutsideWorld, startSite, useMediaModules } from './support/media-world.js';
import { withPage } from './support/page.js';
import { startShell } from './support/shell.js';

// Plain http on a listed host, so the shell's relay reaches the test's world as its proxy.
const CLIP = 'http://videos.pexels.com/video-files/1/clip.mp4';
const STILL = 'http://images.pexels.com/videos/1/still.jpg';
const SECURE_CLIP = 'https://videos.pexels.com/video-files/2/clip.mp4';
const SECURE_STILL = 'https://images.pexels.com/videos/2/still.jpg';

const WEB_PAGE = { type: 'text/html; charset=utf-8', body: `<!doctype html><title>Sign in</title>${'<p>Please sign in to download.</p>'.repeat(80)}` };

let fixtures;
let world;
let browser;

before(async () => {
  fixtures = await makeMediaFixtures();
  world = await startOutsideWorld();
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await world?.stop();
  await fixtures?.remove();
});

beforeEach(() => world.reset());

const clipAnswer = (cors = true) => ({ type: 'video/mp4', body: fixtures.clip, cors });
const stillAnswer = (cors = true) => ({ type: 'image/jpeg', body: fixtures.still, cors });

// Runs the ladder in the page; reports the log, what came back and whether a canvas can read it.
function ladder(page, url, stillUrl) {
  return page.evaluate(async ({ url, stillUrl }) => {
    const lines = [];
    const got = await window.media.loadCleanClip(url, stillUrl, (line) => lines.push(line));
    if (!got) return { lines, got };
    const { el, kind, route } = got;
    return {
      lines,
      got: { kind, route, tag: el.tagName, width: el.videoWidth ?? el.naturalWidth, clean: window.media.isCanvasClean(el), blob: el._blobUrl?.startsWith('blob:') ?? false },
    };
  }, { url, stillUrl });
}

// Every public relay failing the same way, in their order.
const relaysFailing = (message) => PROXIES.map((proxy) => `${proxy.name}: failed (${message})`);

describe('served by the app', () => {
  let shell;

  before(async () => {
    shell = await startShell({ env: { http_proxy: world.proxy } });
  });

  after(async () => {
    await shell?.stop();
  });

  async function onApp(t, run) {
    await withPage(t, browser, shell.url, async (page) => {
      await world.attach(page);
      assert.deepEqual(await useMediaModules(page), { mode: 'server', serverOK: true });
      await run(page);
    });
  }

  test('a stock clip arrives by the local proxy, in one line', async (t) => {
    world.answer(CLIP, clipAnswer());
    await onApp(t, async (page) => {
      const { lines, got } = await ladder(page, CLIP, STILL);
      assert.deepEqual(lines, ['local proxy: OK']);
      assert.deepEqual(got, { kind: 'video', route: 'local proxy', tag: 'VIDEO', width: 160, clean: true, blob: true });
      const forFootage = world.asked.filter(({ url }) => url.includes('pexels.com'));
      assert.deepEqual(forFootage, [{ url: CLIP, by: 'relay' }], 'only the relay went outside');
    });
  });

  test('a web page instead of the clip fails and the next route is tried', async (t) => {
    world.answer(CLIP, WEB_PAGE);
    world.answer(relayAddress(PROXIES[0], CLIP), clipAnswer());
    await onApp(t, async (page) => {
      const { lines, got } = await ladder(page, CLIP, STILL);
      assert.deepEqual(lines, [
        'local proxy: failed (got a web page instead of a video)',
        'direct download: failed (got a web page instead of a video)',
        'corsproxy.io: OK',
      ]);
      assert.equal(got.route, 'corsproxy.io');
      assert.equal(got.clean, true);
    });
  });

  test('with no way to the clip, its still picture comes through the local proxy', async (t) => {
    // The picture host does not let other sites read it; through the relay that does not matter.
    world.answer(STILL, stillAnswer(false));
    await onApp(t, async (page) => {
      const { lines, got } = await ladder(page, CLIP, STILL);
      assert.deepEqual(lines, [
        'local proxy: failed (HTTP 404)',
        'direct download: failed (Failed to fetch)',
        ...relaysFailing('Failed to fetch'),
        'CDN with crossorigin: failed (video would not load)',
        'still image via local proxy: OK (will show as a slow push-in)',
      ]);
      assert.deepEqual(got, { kind: 'image', route: 'still image via local proxy', tag: 'IMG', width: 160, clean: true, blob: false });
    });
  });
});

describe('opened as a file', () => {
  async function onFile(t, run) {
    await withPage(t, browser, fixtures.blankPage, async (page) => {
      await world.attach(page);
      assert.deepEqual(await useMediaModules(page), { mode: 'file', serverOK: false });
      await run(page);
    });
  }

  test('the ladder starts with the direct download and moves past a relay\'s web page', async (t) => {
    world.answer(SECURE_CLIP, { status: 403, type: 'text/plain', body: 'Forbidden' });
    world.answer(relayAddress(PROXIES[0], SECURE_CLIP), WEB_PAGE);
    world.answer(relayAddress(PROXIES[1], SECURE_CLIP), clipAnswer());
    await onFile(t, async (page) => {
      const { lines, got } = await ladder(page, SECURE_CLIP, SECURE_STILL);
      assert.deepEqual(lines, [
        'direct download: failed (HTTP 403)',
        'corsproxy.io: failed (got a web page instead of a video)',
        'allorigins.win: OK',
      ]);
      assert.deepEqual(got, { kind: 'video', route: 'allorigins.win', tag: 'VIDEO', width: 160, clean: true, blob: true });
      assert.equal(world.asked.some(({ url }) => url.includes('/clip?')), false);
    });
  });

  const fallbacks = [
    ['a still that allows the page gives a picture', true,
      'still image: OK (will show as a slow push-in)', { kind: 'image', route: 'still image', tag: 'IMG', width: 160, clean: true, blob: false }],
    ['a still that does not allow the page gives nothing', false, 'still image: failed (image would not load)', null],
  ];

  for (const [name, stillAllowsPage, lastLine, expected] of fallbacks) {
    test(`no clip at all: ${name}`, async (t) => {
      // The clip host answers, but without allowing this page to read it.
      world.answer(SECURE_CLIP, clipAnswer(false));
      world.answer(SECURE_STILL, stillAnswer(stillAllowsPage));
      await onFile(t, async (page) => {
        const { lines, got } = await ladder(page, SECURE_CLIP, SECURE_STILL);
        assert.deepEqual(lines, [
          'direct download: failed (Failed to fetch)',
          ...relaysFailing('Failed to fetch'),
          'CDN with crossorigin: failed (video would not load)',
          lastLine,
        ]);
        assert.deepEqual(got, expected);
      });
    });
  }

  test('without a still address the ladder ends with nothing', async (t) => {
    await onFile(t, async (page) => {
      const { lines, got } = await ladder(page, SECURE_CLIP, null);
      assert.equal(got, null);
      assert.deepEqual(lines, [
        'direct download: failed (Failed to fetch)',
        ...relaysFailing('Failed to fetch'),
        'CDN with crossorigin: failed (video would not load)',
      ]);
    });
  });
});

describe('footage that would lock the canvas', () => {
  test('a picture relayed from another origin is rejected, and the next route used', async (t) => {
    // Another server whose relay sends the browser elsewhere instead of relaying.
    const site = await startSite({ clip: (address) => ({ redirect: `${world.origin}/moved/${address.split('/').pop()}` }) });
    t.after(() => site.stop());
    world.answer(`${world.origin}/moved/still.jpg`, stillAnswer(false));
    world.answer(SECURE_STILL, stillAnswer(true));
    await withPage(t, browser, site.url, async (page) => {
      await world.attach(page);
      assert.deepEqual(await useMediaModules(page), { mode: 'server', serverOK: true });
      const { lines, got } = await ladder(page, SECURE_CLIP, SECURE_STILL);
      assert.deepEqual(lines, [
        'local proxy: failed (HTTP 404)',
        'direct download: failed (Failed to fetch)',
        ...relaysFailing('Failed to fetch'),
        'CDN with crossorigin: failed (video would not load)',
        'still image via local proxy: would lock the canvas — rejected',
        'still image: OK (will show as a slow push-in)',
      ]);
      assert.deepEqual(got, { kind: 'image', route: 'still image', tag: 'IMG', width: 160, clean: true, blob: false });
    });
  });

  test('a clip that loads but would lock the canvas is freed and never returned', async (t) => {
    world.answer(`${world.origin}/clip.mp4`, clipAnswer(true));
    await withPage(t, browser, fixtures.blankPage, async (page) => {
      await useMediaModules(page);
      const seen = await page.evaluate(async (address) => {
        const made = [];
        const create = document.createElement.bind(document);
        document.createElement = (tag, ...rest) => {
          const el = create(tag, ...rest);
          if (tag === 'video') made.push(el);
          return el;
        };
        const lines = [];
        // Loaded without asking for permission, the clip plays but locks any canvas it is drawn on.
        const got = await window.media.tryRoutes([
          { name: 'plain element', kind: 'video', src: address, cors: false, timeoutMs: 0 },
          { name: 'direct download', kind: 'video', src: address, cors: false, timeoutMs: 60000 },
        ], (line) => lines.push(line));
        const [locked] = made;
        return {
          lines,
          route: got?.route,
          returnedTheLockedOne: got?.el === locked,
          lockedFreed: !locked.hasAttribute('src') && locked.paused && locked.networkState === HTMLMediaElement.NETWORK_EMPTY,
        };
      }, `${world.origin}/clip.mp4`);
      assert.deepEqual(seen, {
        lines: ['plain element: loaded but would lock the canvas — rejected', 'direct download: OK'],
        route: 'direct download',
        returnedTheLockedOne: false,
        lockedFreed: true,
      });
    });
  });
});
