// The presenter photo: step 4's controls, the classic figure drawn by the page's own frame code on
// real Chromium canvases, and the cut-out made by the real model worker against the stand-in
// inference library.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { takeFakeAsrCalls, useFakeAsrLibrary } from './support/fake-asr-library.js';
import { pageSuite } from './support/suite.js';

const ffmpeg = (...args) => execFileSync('ffmpeg', ['-v', 'error', '-y', ...args]);

const suite = pageSuite({
  files: async (dir) => {
    ffmpeg('-f', 'lavfi', '-i', 'testsrc=size=640x480', '-frames:v', '1', join(dir, 'me.jpg'));
    // 800 × 800 of green with a fully transparent border of 100 px.
    ffmpeg('-f', 'lavfi', '-i', 'color=c=0x00ff00:size=800x800', '-vf', 'format=rgba,pad=1000:1000:100:100:color=0x00000000',
      '-frames:v', '1', join(dir, 'border.png'));
    await writeFile(join(dir, 'broken.png'), 'not a picture at all');
    await writeFile(join(dir, 'notes.txt'), 'hello');
  },
});

// window.presTest: the page's presenter modules, drawing and pixel reads.
async function setUp(page) {
  await page.evaluate(async () => {
    const modules = ['/core/state.js', '/render/frame.js', '/render/frame-settings.js', '/test-support/in-page.js',
      '/presenter/load-photo.js', '/presenter/cutout.js', '/presenter/has-alpha.js'];
    const [{ S, ED }, { drawFrame }, { frameSettings }, { plainLooks, setControl }, { loadPresenter }, { presenterCutout }, { imageHasAlpha }] =
      await Promise.all(modules.map((path) => import(path)));
    // A picture in one colour with `paint(ctx)` drawn over it.
    const picture = (colour, w, h, paint) => {
      const canvas = Object.assign(document.createElement('canvas'), { width: w, height: h });
      const ctx = canvas.getContext('2d');
      ctx.fillStyle = colour;
      ctx.fillRect(0, 0, w, h);
      paint?.(ctx);
      return canvas;
    };
    const asFile = async (canvas, name) => new File([await new Promise((done) => canvas.toBlob(done, 'image/png'))], name, { type: 'image/png' });
    const fileAt = async (name) => new File([await (await fetch(`/files/${name}`)).blob()], name, { type: 'image/png' });
    // A grey frame, presenter controls at their defaults, no layers.
    const plain = () => {
      plainLooks();
      S.captions = [];
      S.scenes = [];
      S.pool = [{ id: 100, kind: 'image', el: picture('#808080', 160, 90) }];
      ED.layers = [];
      const defaults = { presShow: true, presSide: 'right', presWidth: 36, presBase: 100, presGap: 0, presSoften: true, presShadow: true, presTrim: true };
      for (const [id, value] of Object.entries(defaults)) setControl(id, value);
    };
    const frame = (W = 1000, H = 500) => {
      const ctx = Object.assign(document.createElement('canvas'), { width: W, height: H }).getContext('2d', { willReadFrequently: true });
      drawFrame(ctx, 1, frameSettings({ rendering: true }));
      return ctx;
    };
    const pixel = (ctx, x, y) => [...ctx.getImageData(Math.round(x), Math.round(y), 1, 1).data];
    window.presTest = { S, ED, picture, asFile, fileAt, plain, frame, pixel, setControl, loadPresenter, presenterCutout, imageHasAlpha };
  });
}

const near = (actual, expected, tolerance, label) =>
  assert.ok(expected.every((v, k) => Math.abs(actual[k] - v) <= tolerance), `${label}: ${actual} vs ${expected}`);

test('step 4 takes a chosen or dropped photo, refuses what it cannot use and keeps the old one', async (t) => {
  await suite.open(t, async (page) => {
    const line = () => page.locator('#presName').textContent();
    // Runs `action` and waits for the file line to change.
    const lineAfter = async (action) => {
      const before = await line();
      await action();
      await page.waitForFunction((text) => document.getElementById('presName').textContent !== text, before);
      return line();
    };
    const choose = (name) => lineAfter(() => page.setInputFiles('#presInput', join(suite.dir, name)));
    const record = () => page.evaluate(async () => {
      const { S } = await import('/core/state.js');
      const P = S.presenter;
      return {
        url: P.url, name: P.name, trimmed: P.trimmed && [P.trimmed.width, P.trimmed.height],
        thumb: document.querySelector('#presThumb img')?.src ?? document.getElementById('presThumb').textContent,
        input: document.getElementById('presInput').value,
      };
    });
    const gone = (url) => page.evaluate((address) => fetch(address).then(() => false, () => true), url);

    assert.equal(await page.locator('#presThumb').textContent(), 'No image yet');
    assert.equal(await choose('me.jpg'), 'Using: me.jpg (640×480)');
    const jpg = await record();
    assert.deepEqual({ ...jpg, url: undefined }, { url: undefined, name: 'me.jpg', trimmed: null, thumb: jpg.url, input: '' });

    assert.equal(await choose('border.png'), 'Using: border.png (1000×1000) — empty border of 200×200 px trimmed');
    const png = await record();
    assert.deepEqual(png.trimmed, [800, 800]);
    assert.equal(png.thumb, png.url);
    assert.ok(await gone(jpg.url), 'the replaced photo’s address was revoked');

    assert.equal(await choose('notes.txt'), 'That is not an image file. Choose a PNG or JPG.');
    assert.equal(await choose('broken.png'), 'Could not open that image. Try a PNG or JPG.');
    assert.deepEqual(await record(), png, 'the refused files left the photo as it was');

    const dropped = await lineAfter(() => page.evaluate(async () => {
      const blob = await (await fetch('/files/me.jpg')).blob();
      const dataTransfer = new DataTransfer();
      dataTransfer.items.add(new File([blob], 'dropped.jpg', { type: 'image/jpeg' }));
      document.getElementById('presDrop').dispatchEvent(new DragEvent('drop', { dataTransfer, bubbles: true, cancelable: true }));
    }));
    assert.equal(dropped, 'Using: dropped.jpg (640×480)');
    const last = await record();

    await page.click('#presClear');
    assert.deepEqual(await record(), { url: null, name: '', trimmed: null, thumb: 'No image yet', input: '' });
    assert.equal(await line(), '');
    assert.ok(await gone(last.url), 'the removed photo’s address was revoked');
  });
});

test('the classic presenter stands on its baseline at either side with a soft inner edge and a shadow', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(() => {
      const { S, ED, picture, plain, frame, pixel, setControl } = window.presTest;
      plain();
      const photo = picture('#00ff00', 400, 800);
      S.presenter = { img: photo, url: 'photo-a', trimmed: null, cut: null, cache: null, cacheKey: '' };
      const set = (controls) => Object.entries(controls).forEach(([id, value]) => setControl(id, value));
      // Green across the figure's width at mid-height, from its inner edge outwards.
      const across = (ctx, { x0, dir }) => [0.01, 0.14, 0.3, 0.6, 0.97].map((f) => pixel(ctx, x0 + dir * f * 360, 150)[1]);
      set({ presBase: 80 });
      const right = frame();
      set({ presSide: 'left' });
      const left = frame();
      set({ presShadow: false });
      const leftNoShadow = frame();
      set({ presSoften: false, presSide: 'right', presBase: 100 });
      const sharp = frame();
      const sharpPad = S.presenter.cache._pad;
      const sharpCache = S.presenter.cache;
      frame();
      const sameCache = S.presenter.cache === sharpCache;
      set({ presWidth: 20, presBase: 120 });
      const low = frame();
      set({ presShow: false });
      const hidden = frame();
      set({ presShow: true });
      ED.layers = [{ type: 'presenter', hidden: true, start: 0, end: 10, anIn: 'none', anOut: 'none', w: 0.3 }];
      const layered = frame();
      ED.layers = [];
      S.presenter.trimmed = picture('#0000ff', 200, 800);
      const trimmed = frame();
      set({ presTrim: false });
      const untrimmed = frame();
      return {
        right: across(right, { x0: 640, dir: 1 }),
        left: across(left, { x0: 360, dir: -1 }),
        // Below the feet (baseline 80 %): the shadow on the inner side, none without a shadow.
        shadowRight: pixel(right, 840, 405),
        shadowLeft: pixel(left, 160, 405),
        noShadow: pixel(leftNoShadow, 160, 405),
        sharp: [pixel(sharp, 639, 250), pixel(sharp, 640, 250), pixel(sharp, 999, 499)],
        sharpPad,
        sameCache,
        // Width 20 %, baseline 120 %: 200 × 400 from y 200 to 600, its feet cut by the bottom.
        low: [pixel(low, 900, 198), pixel(low, 900, 202), pixel(low, 900, 499), pixel(low, 798, 300)],
        hidden: pixel(hidden, 900, 300),
        layered: pixel(layered, 900, 300),
        // The trimmed source is 200 × 800: at width 20 % it stands 800 px tall, its top out of view.
        trimmed: pixel(trimmed, 900, 300),
        untrimmed: pixel(untrimmed, 900, 300),
      };
    });
    const GREY = [128, 128, 128, 255];
    for (const side of ['right', 'left']) {
      const g = got[side];
      assert.ok(g[0] < 140, `${side}: the inner edge is faded out: ${g}`);
      assert.ok(g[0] < g[1] && g[1] < g[2], `${side}: the fade rises towards the middle of the figure: ${g}`);
      assert.ok(g[2] >= 250 && g[3] >= 250 && g[4] >= 250, `${side}: solid beyond 28 % of the width: ${g}`);
    }
    assert.ok(got.shadowRight[0] < 110, `shadow under a right-side figure: ${got.shadowRight}`);
    assert.ok(got.shadowLeft[0] < 110, `shadow under a left-side figure: ${got.shadowLeft}`);
    near(got.noShadow, GREY, 1, 'no shadow when it is off');
    near(got.sharp[0], GREY, 1, 'just left of the figure');
    near(got.sharp[1], [0, 255, 0], 1, 'the figure’s first column');
    near(got.sharp[2], [0, 255, 0], 1, 'the feet on the bottom edge');
    assert.equal(got.sharpPad, 0, 'no margin without a shadow');
    assert.ok(got.sameCache, 'the same settings reuse the drawn figure');
    near(got.low[0], GREY, 1, 'above the head');
    near(got.low[1], [0, 255, 0], 1, 'the head');
    near(got.low[2], [0, 255, 0], 1, 'cut by the bottom edge');
    near(got.low[3], GREY, 1, 'beside the figure');
    near(got.hidden, GREY, 1, '"Show presenter" unticked');
    near(got.layered, GREY, 1, 'a hidden presenter layer in the Studio');
    near(got.trimmed, [0, 0, 255], 1, 'the trimmed photo');
    near(got.untrimmed, [0, 255, 0], 1, 'the photo itself without trimming');
  });
});

const PROGRESS = [
  { status: 'progress', file: 'model.onnx', loaded: 50, total: 100 },
  { status: 'progress', file: 'model.onnx', loaded: 100, total: 100 },
];

test('the cut-out keeps the photo’s full resolution, is made once and shared by callers meanwhile', async (t) => {
  await suite.open(t, async (page) => {
    const library = await useFakeAsrLibrary(page, { progress: PROGRESS });
    await setUp(page);
    const got = await page.evaluate(async () => {
      const { S, picture, asFile, loadPresenter, presenterCutout, pixel } = window.presTest;
      // 1600 × 1200 of red with a green subject of 800 × 900 standing on the bottom edge.
      const photo = picture('#ff0000', 1600, 1200, (ctx) => {
        ctx.fillStyle = '#00ff00';
        ctx.fillRect(400, 300, 800, 900);
      });
      await loadPresenter(await asFile(photo, 'big.png'));
      const heard = [];
      S.presenter.cacheKey = 'drawn before';
      const cut = await presenterCutout((text) => heard.push(text));
      const ctx = cut.getContext('2d');
      const stored = S.presenter.cut === cut;
      const cacheKey = S.presenter.cacheKey;
      const again = (await presenterCutout(() => heard.push('again'))) === cut;
      // A second photo, asked for twice at once.
      await loadPresenter(await asFile(picture('#00ff00', 300, 200), 'small.png'));
      const [one, two] = await Promise.all([presenterCutout(() => {}), presenterCutout(() => {})]);
      return {
        heard, stored, cacheKey, again, shared: one === two && S.presenter.cut === one,
        size: [cut.width, cut.height], middle: pixel(ctx, cut.width / 2, cut.height / 2), corner: pixel(ctx, 0, 0),
      };
    });
    assert.deepEqual(got.heard, [
      'Downloading the background remover (only the first time)…',
      'Downloading the background remover… 50%',
      'Downloading the background remover… 100%',
      'Removing the background from the presenter photo…',
    ]);
    assert.ok(got.stored && got.again && got.shared, JSON.stringify(got));
    assert.equal(got.cacheKey, '', 'the drawn classic presenter is made again');
    // The subject with a margin of about 2 px, at the photo's own scale (the model saw 1024 × 768).
    assert.ok(Math.abs(got.size[0] - 803) <= 4 && Math.abs(got.size[1] - 902) <= 4, `cut-out size ${got.size}`);
    near(got.middle, [0, 255, 0, 255], 1, 'the subject');
    assert.ok(got.corner[3] < 128, `the background is gone: ${got.corner}`);
    const calls = await takeFakeAsrCalls(page, 3);
    assert.deepEqual(calls.filter((c) => c.call === 'matte'), [
      { call: 'matte', channels: 3, width: 1024, height: 768 },
      { call: 'matte', channels: 3, width: 300, height: 200 },
    ]);
    assert.equal(calls.filter((c) => c.call === 'pipeline').length, 1, 'the model was loaded once');
    assert.equal(library.requested.length, 1);
  });
});

test('a photo with a transparent background is its own cut-out, and nothing is downloaded', async (t) => {
  await suite.open(t, async (page) => {
    const library = await useFakeAsrLibrary(page, {});
    await setUp(page);
    const got = await page.evaluate(async () => {
      const { S, picture, fileAt, loadPresenter, presenterCutout, imageHasAlpha } = window.presTest;
      // 1000 × 1000 with the top `rows` rows transparent.
      const clearTop = (rows) => picture('#00ff00', 1000, 1000, (ctx) => ctx.clearRect(0, 0, 1000, rows));
      await loadPresenter(await fileAt('border.png'));
      const heard = [];
      const cut = await presenterCutout((text) => heard.push(text));
      return {
        heard, own: cut === S.presenter.trimmed && S.presenter.cut === cut,
        share: [50, 70].map((rows) => imageHasAlpha(clearTop(rows))),
      };
    });
    assert.deepEqual(got, { heard: [], own: true, share: [false, true] });
    assert.deepEqual(library.requested, [], 'the library was not asked for');
  });
});

test('a failed model load stores nothing, ends its worker, and the next call tries again', async (t) => {
  await suite.open(t, async (page) => {
    const library = await useFakeAsrLibrary(page, { fail: 'the model hub is unreachable' });
    await setUp(page);
    const first = await page.evaluate(async () => {
      const { S, picture, asFile, loadPresenter, presenterCutout } = window.presTest;
      window.workersEnded = 0;
      const terminate = Worker.prototype.terminate;
      Worker.prototype.terminate = function end() {
        window.workersEnded++;
        return terminate.call(this);
      };
      await loadPresenter(await asFile(picture('#00ff00', 64, 64, (ctx) => ctx.clearRect(0, 0, 64, 2)), 'me.png'));
      const error = await presenterCutout(() => {}).then(() => null, (e) => e.message);
      return { error, cut: S.presenter.cut, ended: window.workersEnded };
    });
    assert.deepEqual(first, { error: 'the model hub is unreachable', cut: null, ended: 1 });
    library.script = {};
    const second = await page.evaluate(async () => {
      const { S, presenterCutout } = window.presTest;
      const cut = await presenterCutout(() => {});
      return { stored: S.presenter.cut === cut, ended: window.workersEnded };
    });
    assert.deepEqual(second, { stored: true, ended: 1 });
  });
});

test('a photo replaced while its cut-out is made does not take the old cut-out', async (t) => {
  await suite.open(t, async (page) => {
    await useFakeAsrLibrary(page, { progress: PROGRESS, progressGapMs: 300 });
    await setUp(page);
    const got = await page.evaluate(async () => {
      const { S, picture, asFile, loadPresenter, presenterCutout } = window.presTest;
      await loadPresenter(await asFile(picture('#00ff00', 200, 100), 'old.png'));
      let downloading;
      const started = new Promise((done) => {
        downloading = done;
      });
      const pending = presenterCutout((text) => text.endsWith('%') && downloading());
      await started;
      await loadPresenter(await asFile(picture('#00ff00', 120, 60), 'new.png'));
      const newPhoto = S.presenter.img;
      const old = await pending;
      const kept = { cut: S.presenter.cut, photoKept: S.presenter.img === newPhoto, oldSize: [old.width, old.height] };
      const fresh = await presenterCutout(() => {});
      return { ...kept, fresh: [fresh.width, fresh.height], stored: S.presenter.cut === fresh };
    });
    assert.deepEqual(got, { cut: null, photoKept: true, oldSize: [200, 100], fresh: [120, 60], stored: true });
  });
});
