// The six atmospheres drawn by the page's own frame code in real Chromium: each changes the frame,
// the same time always gives the same frame, and the pieces keep showing long into a video.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();

const KINDS = ['fog', 'dust', 'rain', 'embers', 'rays', 'snow'];

// For each kind and time: how many pixels differ from the frame without atmosphere, and whether
// drawing the same time again gives the same pixels. The footage is a plain dark grey picture.
function atmospheres(page, times) {
  return page.evaluate(async ({ kinds, times }) => {
    const [{ S }, { drawFrame }, { frameSettings }, { setControl, plainLooks }] = await Promise.all(
      ['/core/state.js', '/render/frame.js', '/render/frame-settings.js', '/test-support/in-page.js'].map((path) => import(path)));
    plainLooks();
    const picture = Object.assign(document.createElement('canvas'), { width: 160, height: 90 });
    const pg = picture.getContext('2d');
    pg.fillStyle = '#303030';
    pg.fillRect(0, 0, 160, 90);
    S.captions = [];
    S.pool = [{ id: 1, kind: 'image', el: picture }];
    S.scenes = [{ start: 0, end: 4000, i: 0, itemId: 1 }];
    const frame = (kind, t) => {
      setControl('atmos', kind);
      const ctx = Object.assign(document.createElement('canvas'), { width: 640, height: 360 }).getContext('2d', { willReadFrequently: true });
      drawFrame(ctx, t, frameSettings({ rendering: true }));
      return ctx.getImageData(0, 0, 640, 360).data;
    };
    const out = {};
    for (const t of times) {
      const base = frame('off', t);
      for (const kind of kinds) {
        const once = frame(kind, t);
        const again = frame(kind, t);
        let changed = 0;
        for (let i = 0; i < once.length; i += 4) if (once[i] !== base[i] || once[i + 1] !== base[i + 1] || once[i + 2] !== base[i + 2]) changed++;
        out[`${kind} ${t}`] = { changed, repeatable: once.every((v, i) => v === again[i]) };
      }
    }
    return out;
  }, { kinds: KINDS, times });
}

test('each atmosphere changes the frame, the same way for the same time, also after ten minutes', async (t) => {
  await suite.open(t, async (page) => {
    const got = await atmospheres(page, [3.2, 600, 3600]);
    for (const [key, { changed, repeatable }] of Object.entries(got)) {
      // The fewest, the embers, reach nearly 300 pixels of the 640×360 frame.
      assert.ok(changed > 150, `${key}: ${changed} pixels changed`);
      assert.ok(repeatable, `${key} drew differently the second time`);
      // No piece drifts out of the frame for good: as much shows late as early on.
      const early = got[`${key.split(' ')[0]} 3.2`].changed;
      assert.ok(changed >= 0.7 * early, `${key}: ${changed} pixels changed against ${early} early on`);
    }
  });
});

test('the atmosphere moves over time', async (t) => {
  await suite.open(t, async (page) => {
    const got = await page.evaluate(async (kinds) => {
      const [{ fxAtmos }] = await Promise.all([import('/render/atmosphere.js')]);
      const draw = (kind, t) => {
        const ctx = Object.assign(document.createElement('canvas'), { width: 320, height: 180 }).getContext('2d', { willReadFrequently: true });
        ctx.fillStyle = '#303030';
        ctx.fillRect(0, 0, 320, 180);
        fxAtmos(ctx, 320, 180, t, { kind });
        return ctx.getImageData(0, 0, 320, 180).data;
      };
      return Object.fromEntries(kinds.map((kind) => {
        const a = draw(kind, 10);
        const b = draw(kind, 12);
        return [kind, a.some((v, i) => v !== b[i])];
      }));
    }, KINDS);
    assert.deepEqual(got, Object.fromEntries(KINDS.map((kind) => [kind, true])));
  });
});
