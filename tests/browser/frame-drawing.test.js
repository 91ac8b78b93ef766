// Whole frames drawn by the page's own code from pictures put straight into the pool, checked by
// their pixels: cover fill in every frame shape, darkening, vignette, the dissolve between scenes,
// the whiteboard reveal and a drawing error that the frame survives.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();

// window.frameTest: solid pictures for the pool, control setters, a frame drawer and pixel reads.
async function setUp(page) {
  await page.evaluate(async () => {
    const [{ S }, { drawFrame }, { frameSettings }, { getVignette }, { setControl: set, plainLooks }] = await Promise.all(
      ['/core/state.js', '/render/frame.js', '/render/frame-settings.js', '/render/vignette.js', '/test-support/in-page.js']
        .map((path) => import(path)));
    const picture = (colour, w = 160, h = 90) => {
      const canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      const ctx = canvas.getContext('2d');
      ctx.fillStyle = colour;
      ctx.fillRect(0, 0, w, h);
      return canvas;
    };
    // A plain project: no darkening, no vignette, no caption (a render without captions draws none).
    let rendering = true;
    const plain = () => {
      plainLooks();
      S.captions = [];
      rendering = true;
      S.scenes = [];
      S.pool = [];
    };
    // Drawn from settings read off the controls as they are now, unless `settings` is given.
    const frame = (t, W, H, settings = frameSettings({ rendering })) => {
      const canvas = document.createElement('canvas');
      [canvas.width, canvas.height] = W ? [W, H] : settings.size;
      const ctx = canvas.getContext('2d', { willReadFrequently: true });
      drawFrame(ctx, t, settings);
      return ctx;
    };
    const pixel = (ctx, fx, fy) => {
      const x = Math.min(ctx.canvas.width - 1, Math.floor(fx * ctx.canvas.width));
      const y = Math.min(ctx.canvas.height - 1, Math.floor(fy * ctx.canvas.height));
      return [...ctx.getImageData(x, y, 1, 1).data.slice(0, 3)];
    };
    const notRendering = () => { rendering = false; };
    window.frameTest = { S, picture, set, plain, notRendering, frame, pixel, frameSettings, getVignette };
  });
}

const close = (actual, expected, tolerance, label) =>
  assert.ok(actual.every((v, k) => Math.abs(v - expected[k]) <= tolerance), `${label}: ${actual} vs ${expected}`);

const CORNERS_AND_CENTRE = [[0, 0], [0.999, 0], [0, 0.999], [0.999, 0.999], [0.5, 0.5]];

test('a pool picture covers the whole frame in every shape, with or without scenes', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const cases = [
      // aspect, picture size, scenes?, frame size
      ['16:9', [160, 90], true, [1920, 1080]], ['9:16', [160, 90], true, [1080, 1920]],
      ['1:1', [160, 90], true, [1080, 1080]], ['16:9', [90, 160], false, [1920, 1080]],
      ['9:16', [300, 20], false, [1080, 1920]], ['1:1', [20, 300], true, [1080, 1080]],
    ];
    for (const [aspect, [w, h], withScenes, size] of cases) {
      const got = await page.evaluate(({ aspect, w, h, withScenes }) => {
        const { S, picture, set, plain, frame, pixel } = window.frameTest;
        plain();
        set('aspect', aspect);
        S.pool = [{ id: 1, kind: 'image', el: picture('#00ff00', w, h), style: 'photo' }];
        if (withScenes) S.scenes = [{ start: 0, end: 5, i: 1, itemId: 1 }];
        const ctx = frame(2.5);
        return { size: [ctx.canvas.width, ctx.canvas.height], pixels: [[0, 0], [0.999, 0], [0, 0.999], [0.999, 0.999], [0.5, 0.5]].map(([x, y]) => pixel(ctx, x, y)) };
      }, { aspect, w, h, withScenes });
      assert.deepEqual(got.size, size);
      got.pixels.forEach((p, k) => close(p, [0, 255, 0], 2, `${aspect} ${w}x${h} point ${CORNERS_AND_CENTRE[k]}`));
    }
  });
});

test('black before the first scene and for a scene whose picture is missing', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const cases = [[1, 1, [0, 0, 0]], [3, 1, [0, 255, 0]], [3, 7, [0, 0, 0]]];
    for (const [time, itemId, colour] of cases) {
      const got = await page.evaluate(({ time, itemId }) => {
        const { S, picture, plain, frame, pixel } = window.frameTest;
        plain();
        S.pool = [{ id: 1, kind: 'image', el: picture('#00ff00') }];
        S.scenes = [{ start: 2, end: 6, i: 0, itemId }];
        return pixel(frame(time, 320, 180), 0.5, 0.5);
      }, { time, itemId });
      close(got, colour, 2, `t ${time} item ${itemId}`);
    }
  });
});

test('darkening lays black over the footage at the chosen strength', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    // dimPct → the share of white left; out-of-range values are limited to 0…95.
    const cases = [[0, 1], [25, 0.75], [50, 0.5], [95, 0.05], [120, 0.05], [-10, 1]];
    for (const [dim, left] of cases) {
      const got = await page.evaluate((dim) => {
        const { S, picture, set, plain, frame, pixel } = window.frameTest;
        plain();
        set('dimPct', dim);
        S.pool = [{ id: 1, kind: 'image', el: picture('#ffffff') }];
        return pixel(frame(0, 320, 180), 0.5, 0.5);
      }, dim);
      close(got, [255 * left, 255 * left, 255 * left], 2, `dimPct ${dim}`);
    }
  });
});

test('the vignette darkens the corners and leaves the centre', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    for (const [W, H] of [[640, 360], [360, 640], [400, 400]]) {
      const got = await page.evaluate(({ W, H }) => {
        const { S, picture, set, plain, frame, pixel, getVignette } = window.frameTest;
        plain();
        S.pool = [{ id: 1, kind: 'image', el: picture('#ffffff') }];
        const read = (ctx) => ({ centre: pixel(ctx, 0.5, 0.5), corners: [[0, 0], [0.999, 0], [0, 0.999], [0.999, 0.999]].map(([x, y]) => pixel(ctx, x, y)) });
        const off = read(frame(0, W, H));
        set('vignette', true);
        const on = read(frame(0, W, H));
        // The frames just drawn made the vignette for this size; it is handed out again, not remade.
        const made = getVignette(W, H);
        frame(0, W, H);
        return { off, on, cached: `${made.width}x${made.height}`, reused: getVignette(W, H) === made };
      }, { W, H });
      close(got.on.centre, [255, 255, 255], 1, `${W}x${H} centre`);
      got.off.corners.forEach((c) => close(c, [255, 255, 255], 1, `${W}x${H} corner without vignette`));
      got.on.corners.forEach((c) => assert.ok(c[0] < 200, `${W}x${H} corner ${c} not darkened`));
      assert.equal(got.cached, `${W}x${H}`);
      assert.ok(got.reused, `${W}x${H} vignette made again`);
    }
  });
});

test('"Crossfade between scenes" dissolves into the next scene before its start', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    // crossfade ticked, time → expected red share (first scene red, the next blue, boundary at 4 s)
    const cases = [[true, 3, 1], [true, 3.7, 0.5], [true, 3.85, 0.25], [true, 4.5, 0], [false, 3.7, 1], [false, 4, 0]];
    for (const [fade, time, red] of cases) {
      const got = await page.evaluate(({ fade, time }) => {
        const { S, picture, set, plain, frame, pixel } = window.frameTest;
        plain();
        set('crossfade', fade);
        S.pool = [{ id: 1, kind: 'image', el: picture('#ff0000') }, { id: 2, kind: 'image', el: picture('#0000ff') }];
        S.scenes = [{ start: 0, end: 4, i: 0, itemId: 1 }, { start: 4, end: 8, i: 1, itemId: 2 }];
        return pixel(frame(time, 320, 180), 0.5, 0.5);
      }, { fade, time });
      close(got, [255 * red, 0, 255 * (1 - red)], 3, `crossfade ${fade} at ${time}`);
    }
  });
});

test('a drawing error is counted, the poster stands in and the frame goes on', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    // poster colour (or none) → centre colour after 50 % darkening
    const cases = [['#0000ff', [0, 0, 127]], [null, [0, 0, 0]]];
    for (const [poster, colour] of cases) {
      const got = await page.evaluate((poster) => {
        const { S, picture, set, plain, frame, pixel } = window.frameTest;
        plain();
        set('dimPct', 50);
        // Sized but not drawable: drawImage throws on it.
        const broken = { naturalWidth: 16, naturalHeight: 9 };
        S.pool = [{ id: 1, kind: 'image', el: broken, poster: poster && picture(poster) }];
        S.scenes = [{ start: 0, end: 4, i: 0, itemId: 1 }];
        const before = S.frameErrors;
        const ctx = frame(1, 320, 180);
        return { errors: S.frameErrors - before, centre: pixel(ctx, 0.5, 0.5), alpha: ctx.globalAlpha, filter: ctx.filter };
      }, poster);
      assert.equal(got.errors, 1, `poster ${poster}`);
      close(got.centre, colour, 2, `poster ${poster}`);
      assert.equal(got.alpha, 1);
      assert.equal(got.filter, 'none');
    }
  });
});

test('a whiteboard picture is sketched in by a marker and finished 1.4 s into its scene', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    // seconds into the scene → white paper showing, marker cap showing
    const cases = [[0.3, true, true], [0.7, true, true], [1.4, false, false], [3, false, false]];
    for (const [since, paper, pen] of cases) {
      const got = await page.evaluate((since) => {
        const { S, picture, plain, frame } = window.frameTest;
        plain();
        S.pool = [{ id: 1, kind: 'image', el: picture('#2060ff'), style: 'whiteboard' }];
        S.scenes = [{ start: 1, end: 5, i: 0, itemId: 1 }];
        const ctx = frame(1 + since, 320, 180);
        const data = ctx.getImageData(0, 0, 320, 180).data;
        const is = (i, [r, g, b]) => Math.abs(data[i] - r) + Math.abs(data[i + 1] - g) + Math.abs(data[i + 2] - b) < 12;
        let white = 0;
        let cap = 0;
        for (let i = 0; i < data.length; i += 4) {
          if (is(i, [255, 255, 255])) white++;
          if (is(i, [0xc6, 0x28, 0x28])) cap++;
        }
        return { white, cap };
      }, since);
      assert.equal(got.white > 0, paper, `${since} s: ${got.white} white pixels`);
      assert.equal(got.cap > 0, pen, `${since} s: ${got.cap} marker cap pixels`);
    }
  });
});

test('the same frame drawn twice is identical, and the demo caption shows only outside renders', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(async () => {
      const { S, picture, set, plain, notRendering, frame } = window.frameTest;
      await document.fonts.ready;
      plain();
      set('dimPct', 30);
      set('vignette', true);
      set('kenburns', true);
      S.pool = [{ id: 1, kind: 'image', el: picture('#808080') }];
      S.scenes = [{ start: 0, end: 4, i: 2, itemId: 1 }];
      const bytes = (ctx) => ctx.getImageData(0, 0, ctx.canvas.width, ctx.canvas.height).data;
      const differing = (a, b) => a.reduce((n, v, i) => n + (v !== b[i]), 0);
      const rendered = bytes(frame(2, 480, 270));
      const again = bytes(frame(2, 480, 270));
      notRendering();
      const demo = bytes(frame(2, 480, 270));
      return { same: differing(rendered, again), caption: differing(rendered, demo) };
    });
    assert.equal(got.same, 0);
    assert.ok(got.caption > 100, `the demo caption changed only ${got.caption} bytes`);
  });
});

test('the old-film look shifts the footage by the gate weave of each frame, within its small range', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    // retro, random draw → where the picture's halves meet across and down (500 unshifted); the
    // weave reaches 0.2 % of the width and 0.3 % of the height.
    const cases = [['off', 1, [500, 500]], ['film', 0.5, [500, 500]], ['film', 1, [502, 503]], ['film', 0, [498, 497]]];
    for (const [retro, draw, [across, down]] of cases) {
      const got = await page.evaluate(({ retro, draw }) => {
        const { S, plain, set, frame } = window.frameTest;
        plain();
        set('retro', retro);
        // Red, with blue on the right half and green on the bottom half; at the frame's size, so the
        // halves meet in a sharp edge whatever the film's tint does to its colours.
        const quarters = Object.assign(document.createElement('canvas'), { width: 1000, height: 1000 });
        const g = quarters.getContext('2d');
        for (const [x, y, colour] of [[0, 0, '#ff0000'], [500, 0, '#ff00ff'], [0, 500, '#ffff00'], [500, 500, '#ffffff']]) {
          g.fillStyle = colour;
          g.fillRect(x, y, 500, 500);
        }
        S.pool = [{ id: 1, kind: 'image', el: quarters, style: 'photo' }];
        S.scenes = [{ start: 0, end: 4, i: 0, itemId: 1 }];
        const random = Math.random;
        Math.random = () => draw;
        try {
          const ctx = frame(1, 1000, 1000);
          const row = ctx.getImageData(0, 250, 1000, 1).data;
          const column = ctx.getImageData(250, 0, 1, 1000).data;
          let across = 0;
          while (across < 1000 && row[across * 4 + 2] < 128) across += 1;
          let down = 0;
          while (down < 1000 && column[down * 4 + 1] < 128) down += 1;
          return { across, down };
        } finally {
          Math.random = random;
        }
      }, { retro, draw });
      const where = `${retro} with draw ${draw}: halves meet at ${got.across}, ${got.down}`;
      assert.ok(Math.abs(got.across - across) <= 1 && Math.abs(got.down - down) <= 1, `${where}, want ${across}, ${down}`);
    }
  });
});

test('a frame depends on its settings object alone: the same object draws the same frame, the controls are not read', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(async () => {
      const { S, picture, set, plain, frame, pixel, frameSettings } = window.frameTest;
      await document.fonts.ready;
      plain();
      S.pool = [{ id: 1, kind: 'image', el: picture('#c0c0c0') }];
      S.scenes = [{ start: 0, end: 4, i: 2, itemId: 1 }];
      const words = ['settings', 'alone'].map((w, i) => ({ w, d: w, s: 0.5 * i, e: 0.5 * i + 0.5 }));
      S.captions = [{ text: 'settings alone', words, start: 0, end: 1, showEnd: 4 }];
      const looks = { dimPct: 30, vignette: false, template: 'bold-yellow', ovPos: 0 };
      const changed = { dimPct: 80, vignette: true, template: 'boxed', ovPos: 20 };
      const setAll = (values) => Object.entries(values).forEach(([id, value]) => set(id, value));
      const bytes = (ctx) => ctx.getImageData(0, 0, ctx.canvas.width, ctx.canvas.height).data;
      const differing = (a, b) => a.reduce((n, v, i) => n + (v !== b[i]), 0);
      const draw = (settings) => frame(1.2, 480, 270, settings);

      setAll(looks);
      const before = frameSettings({ rendering: true });
      const first = bytes(draw(before));
      const second = bytes(draw(before));
      setAll(changed);
      const after = frameSettings({ rendering: true });
      const withChanges = draw(after);
      // The controls show the old values again; the new settings still draw the changed frame.
      setAll(looks);
      const domOld = draw(after);
      const oldAgain = bytes(draw(before));
      return {
        twice: differing(first, second),
        changed: differing(first, bytes(withChanges)),
        domIgnored: differing(bytes(withChanges), bytes(domOld)),
        oldAgain: differing(first, oldAgain),
        centres: [pixel(draw(before), 0.5, 0.5), pixel(domOld, 0.5, 0.5)],
      };
    });
    assert.equal(got.twice, 0, 'the same settings drew a different frame');
    assert.ok(got.changed > 1000, `the changed settings changed only ${got.changed} bytes`);
    assert.equal(got.domIgnored, 0, 'drawing read a control');
    assert.equal(got.oldAgain, 0);
    assert.ok(got.centres[1][0] < got.centres[0][0] - 60, `darkening from the settings: ${got.centres}`);
  });
});
