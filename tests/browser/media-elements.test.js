// The media helpers in Chromium: element makers, discarding, posters and the reading of answers
// from the serving server, plain or wrapped.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchChromium } from './support/chromium.js';
import { makeMediaFixtures, startOutsideWorld, startSite, useMediaModules } from './support/media-world.js';
import { withPage } from './support/page.js';

let fixtures;
let world;
let site;
let browser;

before(async () => {
  fixtures = await makeMediaFixtures();
  world = await startOutsideWorld();
  site = await startSite({ clip: () => null });
  browser = await launchChromium();
  world.answer('https://cdn.example.com/clip.mp4', { type: 'video/mp4', body: fixtures.clip });
  world.answer('https://cdn.example.com/still.jpg', { type: 'image/jpeg', body: fixtures.still });
  world.answer('https://cdn.example.com/wide.png', { type: 'image/png', body: fixtures.wide });
  world.answer('https://cdn.example.com/tall.png', { type: 'image/png', body: fixtures.tall });
  world.answer('https://cdn.example.com/page.html', { type: 'text/html', body: '<!doctype html><p>not footage</p>' });
});

after(async () => {
  await browser?.close();
  await site?.stop();
  await world?.stop();
  await fixtures?.remove();
});

async function onSite(t, run) {
  await withPage(t, browser, site.url, async (page) => {
    await world.attach(page);
    await useMediaModules(page);
    await run(page);
  });
}

test('made videos play muted, inline and looping, asking permission only when told', async (t) => {
  await onSite(t, async (page) => {
    const made = await page.evaluate(async () => {
      const describe = (v) => ({
        muted: v.muted && v.defaultMuted && v.hasAttribute('muted'),
        inline: v.playsInline && v.hasAttribute('playsinline'),
        loop: v.loop,
        preload: v.preload,
        crossOrigin: v.crossOrigin,
        width: v.videoWidth,
        clean: window.media.isCanvasClean(v),
      });
      const url = 'https://cdn.example.com/clip.mp4';
      return [describe(await window.media.makeVideo(url, true)), describe(await window.media.makeVideo(url, false))];
    });
    const common = { muted: true, inline: true, loop: true, preload: 'auto', width: 160 };
    assert.deepEqual(made, [{ ...common, crossOrigin: 'anonymous', clean: true }, { ...common, crossOrigin: null, clean: false }]);
  });
});

test('elements that will not load fail with their message', async (t) => {
  await onSite(t, async (page) => {
    const failures = await page.evaluate(async () => {
      const attempts = [
        () => window.media.makeVideo('https://cdn.example.com/page.html', true),
        () => window.media.makeVideo('https://cdn.example.com/missing.mp4', true),
        () => window.media.makeImage('https://cdn.example.com/clip.mp4', true),
        () => window.media.makeImage('https://cdn.example.com/missing.jpg', false),
      ];
      const out = [];
      for (const attempt of attempts) out.push(await attempt().then(() => 'loaded', (e) => e.message));
      return out;
    });
    assert.deepEqual(failures, ['video would not load', 'video would not load', 'image would not load', 'image would not load']);
  });
});

test('discarding frees a video and its downloaded bytes', async (t) => {
  await onSite(t, async (page) => {
    const after = await page.evaluate(async () => {
      const blobUrl = URL.createObjectURL(await window.media.fetchBlob('https://cdn.example.com/clip.mp4'));
      const video = await window.media.makeVideo(blobUrl, false);
      video._blobUrl = blobUrl;
      await video.play();
      window.media.discardEl(video);
      window.media.discardEl(null);
      window.media.discardEl(await window.media.makeImage('https://cdn.example.com/still.jpg', true));
      return {
        paused: video.paused,
        src: video.getAttribute('src'),
        empty: video.networkState === HTMLMediaElement.NETWORK_EMPTY,
        bytes: await fetch(blobUrl).then(() => 'still readable', (e) => e.message),
      };
    });
    assert.deepEqual(after, { paused: true, src: null, empty: true, bytes: 'Failed to fetch' });
  });
});

test('posters are 640×360, black behind, footage covering the frame from its centre', async (t) => {
  await onSite(t, async (page) => {
    const posters = await page.evaluate(async () => {
      const colour = (canvas, x, y) => {
        const [r, g, b] = canvas.getContext('2d').getImageData(x, y, 1, 1).data;
        return r > 200 && g < 60 && b < 60 ? 'red' : b > 200 && r < 60 && g < 60 ? 'blue' : r + g + b === 0 ? 'black' : `${r},${g},${b}`;
      };
      // Points near the edges and on either side of the middle, across and down.
      const sample = (canvas) => ({
        size: `${canvas.width}x${canvas.height}`,
        rows: [4, 170, 190, 355].map((y) => [4, 300, 340, 635].map((x) => colour(canvas, x, y)).join(' ')),
      });
      const image = (name) => window.media.makeImage(`https://cdn.example.com/${name}`, true);
      return {
        wide: sample(window.media.makePoster(await image('wide.png'))),
        tall: sample(window.media.makePoster(await image('tall.png'))),
        unloaded: sample(window.media.makePoster(document.createElement('video'))),
      };
    });
    assert.deepEqual(posters, {
      // 400×100 red|blue: cut at the sides, the colour change stays in the middle.
      wide: { size: '640x360', rows: Array(4).fill('red red blue blue') },
      // 90×320 red over blue: cut at top and bottom, the change stays at mid height.
      tall: { size: '640x360', rows: ['red red red red', 'red red red red', 'blue blue blue blue', 'blue blue blue blue'] },
      unloaded: { size: '640x360', rows: Array(4).fill('black black black black') },
    });
  });
});

test('answers of the serving server read the same, plain or wrapped', async (t) => {
  const answers = {
    '/api/plain': { status: 404, body: '{"error":"No such video."}' },
    '/api/text': { status: 502, body: 'Could not download the clip: timed out' },
    '/api/wrapped': { status: 200, body: JSON.stringify({ __tavil_status: 201, __tavil_body: '{"id":"v7"}' }) },
    '/api/wrapped-failure': { status: 200, body: JSON.stringify({ __tavil_status: 429, __tavil_body: 'Too many requests' }) },
  };
  await onSite(t, async (page) => {
    await page.route((url) => url.pathname.startsWith('/api/'), (route) =>
      route.fulfill({ ...answers[new URL(route.request().url()).pathname], contentType: 'application/json' }));
    const read = await page.evaluate(async (paths) => {
      const out = {};
      for (const path of paths) out[path] = await window.media.readTavil(await window.media.tavilFetch(path));
      return out;
    }, Object.keys(answers));
    assert.deepEqual(read, {
      '/api/plain': { status: 404, ok: false, text: '{"error":"No such video."}', j: { error: 'No such video.' } },
      '/api/text': { status: 502, ok: false, text: 'Could not download the clip: timed out', j: null },
      '/api/wrapped': { status: 201, ok: true, text: '{"id":"v7"}', j: { id: 'v7' } },
      '/api/wrapped-failure': { status: 429, ok: false, text: 'Too many requests', j: null },
    });
  });
});
