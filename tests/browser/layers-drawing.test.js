// Layers drawn by the page's own frame code on real Chromium canvases, checked by their pixels:
// when a layer shows, stacking under the caption, opacity, turning and mirroring, the typewriter,
// the text styles' backgrounds, re-rendering on new fonts, the waves with and without a voice,
// presenter shapes, pictures and clips on top, and a failing layer. Fonts are the fallbacks here
// (no network), so colours and geometry are checked, not glyphs.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdir, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const ARTIFACTS = resolve(import.meta.dirname, '..', '..', 'test-artifacts');

const suite = pageSuite({
  voice: true,
  files: (dir) => {
    // One second of a 1 kHz tone, then one second of silence.
    execFileSync('sox', ['-n', '-r', '16000', '-c', '1', join(dir, 'tone.wav'), 'synth', '1', 'sine', '1000', 'vol', '0.5', 'pad', '0', '1']);
    execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'color=c=0x0000ff:size=320x180:rate=25', '-t', '1',
      '-pix_fmt', 'yuv420p', '-c:v', 'libx264', join(dir, 'blue.mp4')]);
  },
});

// window.layerTest: a plain project over a solid background, frames drawn by drawFrame and pixel reads.
async function setUp(page) {
  await page.evaluate(async () => {
    const [{ S, ED }, { drawFrame }, { frameSettings }, { layerBox }, { plainLooks, loadClip }, { loadAudio }] = await Promise.all(
      ['/core/state.js', '/render/frame.js', '/render/frame-settings.js', '/layers/box.js', '/test-support/in-page.js',
        '/voice/load-audio.js'].map((path) => import(path)));
    // A picture in one colour, or in two halves (left, right).
    const picture = (colours, w = 160, h = 90) => {
      const canvas = Object.assign(document.createElement('canvas'), { width: w, height: h });
      const ctx = canvas.getContext('2d');
      [colours].flat().forEach((colour, i, all) => {
        ctx.fillStyle = colour;
        ctx.fillRect((i * w) / all.length, 0, w / all.length, h);
      });
      return canvas;
    };
    const plain = (background = '#000000') => {
      plainLooks();
      S.captions = [];
      S.scenes = [];
      S.pool = [{ id: 100, kind: 'image', el: picture(background) }];
      S.pcm = null;
      S.env = null;
      S.presenter = { img: null };
      ED.layers = [];
    };
    const frame = (t, W = 1000, H = 500) => {
      const canvas = Object.assign(document.createElement('canvas'), { width: W, height: H });
      const ctx = canvas.getContext('2d', { willReadFrequently: true });
      const { captionBox } = drawFrame(ctx, t, frameSettings({ rendering: true }));
      ctx.captionBox = captionBox;
      return ctx;
    };
    const pixel = (ctx, x, y) => [...ctx.getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3)];
    // Pixels within `tolerance` of `colour` in a rectangle.
    const count = (ctx, x, y, w, h, colour, tolerance = 40) => {
      const data = ctx.getImageData(Math.round(x), Math.round(y), Math.round(w), Math.round(h)).data;
      let n = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (Math.abs(data[i] - colour[0]) + Math.abs(data[i + 1] - colour[1]) + Math.abs(data[i + 2] - colour[2]) <= tolerance) n++;
      }
      return n;
    };
    // Height of the run of lit pixels (red above `floor`) in column x, from the bottom of y0…y1.
    const litHeight = (ctx, x, y0, y1, floor = 128) => {
      const data = ctx.getImageData(Math.round(x), Math.round(y0), 1, Math.round(y1 - y0)).data;
      let n = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] > floor) n++;
      return n;
    };
    const useVoice = async (name) => {
      await loadAudio(new File([await (await fetch(`/files/${name}`)).arrayBuffer()], name));
      if (!S.pcm) throw new Error(`${name} did not load`);
    };
    window.layerTest = { S, ED, picture, plain, frame, pixel, count, litHeight, layerBox, useVoice, loadClip };
  });
}

const near = (actual, expected, tolerance, label) =>
  assert.ok(actual.every((v, k) => Math.abs(v - expected[k]) <= tolerance), `${label}: ${actual} vs ${expected}`);

test('a layer shows from its start up to, not at, its end, and not while hidden', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(() => {
      const { ED, S, picture, plain, frame, pixel } = window.layerTest;
      plain();
      S.pool.push({ id: 1, kind: 'image', el: picture('#00ff00') });
      const layer = { type: 'media', itemId: 1, start: 2, end: 4, anIn: 'none', anOut: 'none', w: 0.4 };
      ED.layers = [layer];
      const at = (time) => pixel(frame(time), 500, 250);
      const shown = [1.99, 2, 3.99, 4].map(at);
      layer.hidden = true;
      return { shown, hidden: at(3) };
    });
    [[0, 0, 0], [0, 255, 0], [0, 255, 0], [0, 0, 0]].forEach((colour, k) => near(got.shown[k], colour, 2, `time ${[1.99, 2, 3.99, 4][k]}`));
    near(got.hidden, [0, 0, 0], 2, 'hidden');
  });
});

test('the list order is the stacking order, and the caption stays on top of every layer', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(async () => {
      const { ED, S, picture, plain, frame, pixel, count } = window.layerTest;
      const { caption } = await import('/voice/test-support/caption.js');
      plain();
      S.pool.push({ id: 1, kind: 'image', el: picture('#ff0000') }, { id: 2, kind: 'image', el: picture('#0000ff') });
      const layer = (itemId, x) => ({ type: 'media', itemId, start: 0, end: 10, anIn: 'none', anOut: 'none', x, w: 0.4 });
      ED.layers = [layer(1, 0.45), layer(2, 0.55)];
      const blueOnTop = pixel(frame(1), 500, 250);
      ED.layers.reverse();
      const redOnTop = pixel(frame(1), 500, 250);
      // One layer over the whole frame, and a caption over it.
      ED.layers = [{ ...layer(1, 0.5), w: 1.2 }];
      S.captions = [caption(0, 10, 10, 'Over', 'everything')];
      const ctx = frame(1);
      const box = ctx.captionBox;
      const red = [255, 0, 0];
      return { blueOnTop, redOnTop, box: Boolean(box), notRed: box.w * box.h - count(ctx, box.x, box.y, box.w, box.h, red) };
    });
    near(got.blueOnTop, [0, 0, 255], 2, 'the later layer on top');
    near(got.redOnTop, [255, 0, 0], 2, 'reordered');
    assert.ok(got.box, 'the caption was drawn');
    assert.ok(got.notRed > 200, `the caption's letters show over the layer (${got.notRed} pixels)`);
  });
});

test('opacity, turning and mirroring, and the typewriter leaving the right of its box empty', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(() => {
      const { ED, S, picture, plain, frame, pixel, count, layerBox } = window.layerTest;
      plain();
      S.pool.push({ id: 1, kind: 'image', el: picture('#ffffff') }, { id: 2, kind: 'image', el: picture(['#ff0000', '#0000ff'], 200, 100) });
      const layer = (extra) => ({ type: 'media', itemId: 1, start: 0, end: 10, anIn: 'none', anOut: 'none', w: 0.4, ...extra });
      const opacity = [undefined, 1, 0.5, 0, 1.5, -1].map((op) => {
        ED.layers = [layer({ op })];
        return pixel(frame(1), 500, 250)[0];
      });
      // A 400 × 200 box at the centre, red on the left, blue on the right.
      const probe = (extra) => {
        ED.layers = [layer({ itemId: 2, ...extra })];
        const ctx = frame(1);
        return { left: pixel(ctx, 400, 250), right: pixel(ctx, 600, 250), top: pixel(ctx, 500, 170), bottom: pixel(ctx, 500, 330), far: pixel(ctx, 360, 250) };
      };
      // The typewriter over a boxed text: 0.8 s into a 10 s layer half the box is shown.
      const text = { type: 'text', text: 'Typewriter', style: 'boxed', color2: '#00ff00', start: 0, end: 10, anIn: 'type', anOut: 'none', w: 0.6 };
      ED.layers = [text];
      const box = layerBox(text, 1000, 500);
      const ctx = frame(0.8);
      const half = (from) => count(ctx, from, box.cy - box.h / 2, box.w / 2, box.h, [0, 255, 0]);
      ED.layers = [{ ...text, anIn: 'none' }];
      const whole = frame(0.8);
      return {
        opacity,
        plainTurn: probe({}), turned: probe({ rot: 90 }), halfTurn: probe({ rot: 180 }), flipped: probe({ flip: true }),
        typed: { left: half(box.cx - box.w / 2), right: half(box.cx) },
        fullRight: count(whole, box.cx, box.cy - box.h / 2, box.w / 2, box.h, [0, 255, 0]),
      };
    });
    got.opacity.forEach((v, k) => assert.ok(Math.abs(v - [255, 255, 128, 0, 255, 0][k]) <= 2, `opacity case ${k}: ${v}`));
    near(got.plainTurn.left, [255, 0, 0], 2, 'unturned left');
    near(got.plainTurn.right, [0, 0, 255], 2, 'unturned right');
    near(got.turned.top, [255, 0, 0], 2, 'a quarter turn clockwise puts the left on top');
    near(got.turned.bottom, [0, 0, 255], 2, 'and the right at the bottom');
    near(got.turned.far, [0, 0, 0], 2, 'turned, the box is narrow');
    near(got.halfTurn.left, [0, 0, 255], 2, 'half turn');
    near(got.flipped.left, [0, 0, 255], 2, 'mirrored left');
    near(got.flipped.right, [255, 0, 0], 2, 'mirrored right');
    assert.ok(got.typed.left > 1000, `typed: the left half shows (${got.typed.left})`);
    assert.equal(got.typed.right, 0, 'typed: the right half is still empty');
    assert.ok(got.fullRight > 1000, 'without the typewriter the right half shows');
  });
});

// A text layer's canvas maps onto its box; the layout's box lies 44 layout pixels (0.4 × 110) in.
test('text styles: the boxed box, the news bar, the lower third\'s accent bar and the chapter rules', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(() => {
      const { ED, plain, frame, pixel, layerBox } = window.layerTest;
      plain('#808080');
      // Reads the frame at layout pixel (x, y) of the text canvas, x from its left ('mid': its
      // middle), y from its top.
      const at = (L, points) => {
        ED.layers = [{ start: 0, end: 10, anIn: 'none', anOut: 'none', type: 'text', w: 0.6, ...L }];
        const ctx = frame(1, 1920, 1080);
        const layer = ED.layers[0];
        const box = layerBox(layer, 1920, 1080);
        const k = box.w / (layer._c.width / layer._c.scale);
        return Object.fromEntries(Object.entries(points).map(([name, [x, y]]) =>
          [name, pixel(ctx, x === 'mid' ? box.cx : box.cx - box.w / 2 + x * k, box.cy - box.h / 2 + y * k)]));
      };
      return {
        // The margin left of the words (0.45 × 110 px wide) shows the box.
        boxed: at({ text: 'Boxed', style: 'boxed' }, { margin: [44 + 20, 44 + 70], outside: [10, 10] }),
        boxedColour: at({ text: 'Boxed', style: 'boxed', color2: '#00ff00' }, { margin: [44 + 20, 44 + 70] }),
        // Over the box's last 0.12 × 110 px: the dark bar; above it the box.
        news: at({ text: 'News', style: 'news', color2: '#0000ff' }, { bar: [44 + 20, 44 + 127.6 + 2 * 30.8 - 6.6], box: [44 + 20, 44 + 30.8] }),
        // The accent bar (0.22 × 110 px) down the left side, then the dark box.
        lower: at({ text: 'Ada Lovelace\nMathematician', style: 'lower', color2: '#00ff00' }, { accent: [44 + 12, 100], box: [44 + 24.2 + 20, 100] }),
        // One line: a short rule 0.62 × 110 px under its centre (127.6 / 2 below the top margin).
        chapter: at({ text: 'One', style: 'chapter', color2: '#ff00ff' }, { rule: ['mid', 44 + 33 + 63.8 + 68.2] }),
        // Two lines: a rule 0.48 line heights under the kicker's centre.
        chapter2: at({ text: 'Part one\nThe beginning', style: 'chapter', color2: '#ff00ff' }, { rule: ['mid', 44 + 33 + 26.796 + 0.48 * 53.592] }),
      };
    });
    near(got.boxed.margin, [0xff, 0xd4, 0x00], 3, 'boxed: its own yellow box');
    near(got.boxed.outside, [0x80, 0x80, 0x80], 3, 'boxed: nothing outside the box');
    near(got.boxedColour.margin, [0, 255, 0], 3, 'boxed: the second colour');
    near(got.news.bar, [0, 0, Math.round(0.15 * 255)], 4, 'news: the dark bar along the bottom');
    near(got.news.box, [0, 0, 255], 3, 'news: the box');
    near(got.lower.accent, [0, 255, 0], 3, 'lower third: the accent bar');
    near(got.lower.box, [Math.round(0.88 * 12 + 0.12 * 128), Math.round(0.88 * 12 + 0.12 * 128), Math.round(0.88 * 16 + 0.12 * 128)], 4, 'lower third: the dark box');
    near(got.chapter.rule, [255, 0, 255], 3, 'chapter: the rule under one line');
    // The title's shadow reaches up over the kicker's rule a little.
    near(got.chapter2.rule, [255, 0, 255], 40, 'chapter: the rule under the kicker');
  });
});

test('text renders once per change: new words, colours or fonts render again, frames of an animation do not', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(() => {
      const { ED, plain, frame } = window.layerTest;
      plain();
      const L = { type: 'text', text: 'Title', style: 'title', start: 0, end: 10, anIn: 'zoom', anOut: 'fade', w: 0.5 };
      ED.layers = [L];
      frame(0.05, 1920, 1080);
      const first = L._c;
      const animating = [0.1, 0.2, 0.3, 0.5, 9.9].every((time) => (frame(time, 1920, 1080), L._c === first));
      ED.fontsTick += 1;
      frame(1, 1920, 1080);
      const afterFonts = L._c;
      frame(1.1, 1920, 1080);
      const kept = L._c === afterFonts;
      L.color = '#ff0000';
      frame(1.2, 1920, 1080);
      const afterColour = L._c;
      L.text = 'Other';
      frame(1.3, 1920, 1080);
      const afterText = L._c;
      // The same layer on a frame half as wide needs no more than the layout size.
      frame(1.4, 960, 540);
      return {
        animating, rerenderedForFonts: afterFonts !== first, kept, rerenderedForColour: afterColour !== afterFonts,
        rerenderedForText: afterText !== afterColour, widthAt1080: afterText.width, smaller: L._c.width < afterText.width,
        scale: afterText.scale, boxWidth: 960,
      };
    });
    assert.ok(got.animating, 'rendered again during its animation');
    assert.ok(got.rerenderedForFonts, 'not rendered again for new fonts');
    assert.ok(got.kept, 'an unchanged layer was rendered again');
    assert.ok(got.rerenderedForColour, 'not rendered again for a new colour');
    assert.ok(got.rerenderedForText, 'not rendered again for new words');
    assert.ok(got.widthAt1080 >= got.boxWidth, `a title across half a 1080p frame is magnified (${got.widthAt1080} px canvas)`);
    assert.ok(got.scale > 1 && got.smaller, 'the rendering scale follows the frame size');
  });
});

test('at start-up the font generation is counted once the text styles\' fonts have settled', async (t) => {
  await suite.open(t, async (page) => {
    // Offline the fonts settle at once, as failed loads; the wait is bounded either way.
    const tick = await page.evaluate(async () => {
      const { ED } = await import('/core/state.js');
      while (ED.fontsTick < 1) await new Promise((resolve) => requestAnimationFrame(resolve));
      return ED.fontsTick;
    });
    assert.equal(tick, 1);
  });
});

test('waves with no voice stand at their least: bars 5 %, mirror and pills 8 %, unlit dots at 0.18 of the opacity', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(() => {
      const { ED, plain, frame, pixel, litHeight } = window.layerTest;
      plain();
      // An 800 × 160 wave at the centre of a 1000 × 500 frame: rows 170…330, columns 100…900.
      const wave = (style, op = 1) => {
        ED.layers = [{ type: 'wave', style, color: '#ffffff', start: 0, end: 10, anIn: 'none', anOut: 'none', w: 0.8, op }];
        return frame(1);
      };
      const columnCentres = (n) => Array.from({ length: n }, (_, i) => 100 + (i + 0.5) * (800 / n));
      const heights = (style) => {
        const ctx = wave(style);
        return columnCentres(44).map((x) => litHeight(ctx, x, 170, 330));
      };
      const dots = (op) => {
        const ctx = wave('dots', op);
        // Dot centres of the first column, from the bottom.
        return Array.from({ length: 6 }, (_, d) => pixel(ctx, 100 + 800 / 56, 330 - (d + 0.5) * (160 / 6))[0]);
      };
      const ctx = wave('mirror');
      return {
        bars: heights('bars'), mirror: heights('mirror'), pill: heights('pill'),
        mirrorMiddle: litHeight(ctx, 100 + 800 / 88, 240, 260), mirrorBottom: litHeight(ctx, 100 + 800 / 88, 300, 330),
        dots: dots(1), halfDots: dots(0.5),
        line: [pixel(wave('line'), 500, 250)[0], pixel(wave('line'), 500, 200)[0]],
      };
    });
    for (const h of got.bars) assert.ok(Math.abs(h - 8) <= 1, `bars: ${h} px of 160`);
    for (const h of [...got.mirror, ...got.pill]) assert.ok(Math.abs(h - 12.8) <= 1.5, `mirror and pills: ${h} px of 160`);
    assert.equal(got.mirrorBottom, 0, 'mirror bars are centred, not standing');
    assert.ok(got.mirrorMiddle > 0);
    assert.ok(Math.abs(got.dots[0] - 255) <= 2, `the lowest dot is lit: ${got.dots[0]}`);
    for (const v of got.dots.slice(1)) assert.ok(Math.abs(v - 0.18 * 255) <= 3, `an unlit dot at 0.18: ${v}`);
    assert.ok(Math.abs(got.halfDots[0] - 128) <= 3, `half opacity, lit: ${got.halfDots[0]}`);
    for (const v of got.halfDots.slice(1)) assert.ok(Math.abs(v - 0.09 * 255) <= 3, `half opacity, unlit at 9 %: ${v}`);
    assert.ok(got.line[0] > 200 && got.line[1] < 100, `a flat line: ${got.line}`);
  });
});

test('a wave over a tone has its tallest bars in the tone\'s columns, and stands at its least in the silence after', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(async () => {
      const { ED, plain, frame, litHeight, useVoice } = window.layerTest;
      plain();
      await useVoice('tone.wav');
      ED.layers = [{ type: 'wave', style: 'bars', color: '#ffffff', start: 0, end: 10, anIn: 'none', anOut: 'none', w: 0.88 }];
      // 880 × 176 at the centre: 44 columns of 20 px from x = 60, rows 162…338.
      const heights = (time) => {
        const ctx = frame(time);
        return Array.from({ length: 44 }, (_, i) => litHeight(ctx, 60 + 20 * i + 10, 162, 338));
      };
      return { tone: heights(0.5), silence: heights(1.5) };
    });
    // Column i shows band 2j, j counted outwards from the middle; the band nearest 1 kHz of those.
    const band = (j) => 90 * (3800 / 90) ** ((2 * j) / 43);
    const nearest = Array.from({ length: 22 }, (_, j) => j).reduce((a, b) => (Math.abs(Math.log(band(b) / 1000)) < Math.abs(Math.log(band(a) / 1000)) ? b : a));
    const expected = [21 - nearest, 22 + nearest].sort((a, b) => a - b);
    const tallest = Math.max(...got.tone);
    const tallColumns = got.tone.flatMap((h, i) => (h === tallest ? [i] : []));
    assert.deepEqual(tallColumns, expected, `heights ${got.tone}`);
    assert.ok(tallest > 0.5 * 176, `the tone's bars are tall: ${tallest}`);
    for (const h of got.silence) assert.ok(Math.abs(h - 0.05 * 176) <= 1, `silence: ${h}`);
  });
});

test('presenter shapes: the border ring, the photo inside it, and no bounce when it is off', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(() => {
      const { ED, S, picture, plain, frame, pixel } = window.layerTest;
      plain();
      S.presenter = { img: picture('#00ff00', 300, 400), trimmed: picture('#0000ff', 200, 400), cut: null };
      // Loud from 1 s on.
      S.frameSec = 0.02;
      S.env = Float32Array.from({ length: 100 }, (_, k) => (k < 50 ? 0 : 1));
      const layer = (extra) => ({ type: 'presenter', start: 0, end: 10, anIn: 'none', anOut: 'none', w: 0.3, color: '#ff0000', ...extra });
      // A circle of radius 150 at (500, 250): probe along its horizontal radius.
      ED.layers = [layer({ shape: 'circle', bounce: false })];
      const circle = frame(0.5);
      const along = (f) => pixel(circle, 500 + f * 150, 250);
      const still = (extra) => {
        ED.layers = [layer(extra)];
        return frame(0.5).getImageData(0, 0, 1000, 500).data.join() === frame(1.5).getImageData(0, 0, 1000, 500).data.join();
      };
      // A 300 × 400 box at (500, 250): its border is 7.5 px wide.
      const box = (shape) => {
        ED.layers = [layer({ shape, bounce: false })];
        const ctx = frame(0.5);
        return { border: pixel(ctx, 352, 250), photo: pixel(ctx, 500, 250), corner: pixel(ctx, 351, 51) };
      };
      const stillWithout = still({ shape: 'circle', bounce: false });
      const stillWith = still({ shape: 'circle' });
      const rounded = box('rounded');
      const square = box('square');
      ED.layers = [layer({ shape: 'cutout', bounce: false })];
      const trimmedCutout = pixel(frame(0.5), 500, 250);
      S.presenter.cut = picture('#ffff00', 300, 400);
      const cutout = pixel(frame(0.5), 500, 250);
      S.presenter = { img: null };
      const none = pixel(frame(0.5), 500, 250);
      return {
        ring: along(0.965), inner: [along(0.9), along(0.5), along(0)], outside: along(1.1),
        stillWithout, stillWith, rounded, square, trimmedCutout, cutout, none,
      };
    });
    near(got.ring, [255, 0, 0], 2, 'the ring between 0.93 r and r');
    got.inner.forEach((p, k) => near(p, [0, 255, 0], 2, `the photo inside, probe ${k}`));
    assert.ok(got.outside[0] < 60, `outside the ring: ${got.outside}`);
    assert.ok(got.stillWithout, 'with bounce off the presenter moved with the voice');
    assert.ok(!got.stillWith, 'with bounce on the presenter did not move with the voice');
    near(got.rounded.border, [255, 0, 0], 2, 'rounded: border');
    near(got.rounded.photo, [0, 255, 0], 2, 'rounded: photo');
    assert.ok(got.rounded.corner[0] < 60, `rounded: the corner is cut off ${got.rounded.corner}`);
    near(got.square.border, [255, 0, 0], 2, 'box: border');
    near(got.square.corner, [255, 0, 0], 2, 'box: square corner');
    near(got.trimmedCutout, [0, 0, 255], 2, 'cut-out before the background is removed: the trimmed photo');
    near(got.cutout, [255, 255, 0], 2, 'cut-out: the photo without its background');
    near(got.none, [0, 0, 0], 2, 'no photo, nothing drawn');
  });
});

test('pictures and clips on top: the circle, a missing item, a clip\'s poster, a real clip\'s own shape and the shadow', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(async () => {
      const { ED, S, picture, plain, frame, pixel, layerBox, loadClip } = window.layerTest;
      plain('#ffffff');
      const clip = await loadClip('/files/blue.mp4');
      const notReady = document.createElement('video');
      S.pool.push(
        { id: 1, kind: 'image', el: picture('#00ff00', 200, 200) },
        { id: 2, kind: 'video', el: notReady, poster: picture('#ff00ff') },
        { id: 3, kind: 'video', el: clip, dur: 1 },
      );
      const layer = (extra) => ({ type: 'media', start: 0, end: 10, anIn: 'none', anOut: 'none', w: 0.3, ...extra });
      // A 300 × 300 circle at (500, 250).
      ED.layers = [layer({ itemId: 1, shape: 'circle' })];
      const circle = frame(1);
      ED.layers = [layer({ itemId: 1, shape: 'box' })];
      const box = frame(1);
      const errors = S.frameErrors;
      ED.layers = [layer({ itemId: 77 })];
      const missing = frame(1).getImageData(0, 0, 1000, 500).data.every((v) => v === 255);
      ED.layers = [layer({ itemId: 2 })];
      const poster = pixel(frame(1), 500, 250);
      const real = layer({ itemId: 3 });
      ED.layers = [real];
      return {
        circle: { centre: pixel(circle, 500, 250), corner: pixel(circle, 360, 110) },
        box: { corner: pixel(box, 360, 110), below: pixel(box, 500, 405), far: pixel(box, 500, 480) },
        missing, errors: S.frameErrors - errors, poster,
        clip: pixel(frame(1), 500, 250), clipHeight: layerBox(real, 1000, 500).h,
      };
    });
    near(got.circle.centre, [0, 255, 0], 2, 'circle: the picture');
    near(got.circle.corner, [255, 255, 255], 2, 'circle: the box corner is cut off, shadow and all');
    near(got.box.corner, [0, 255, 0], 2, 'box: the corner shows');
    assert.ok(got.box.below[0] < 245, `a shadow just under the box: ${got.box.below}`);
    near(got.box.far, [255, 255, 255], 1, 'no shadow far from the box');
    assert.ok(got.missing, 'a missing item drew something');
    assert.equal(got.errors, 0);
    near(got.poster, [255, 0, 255], 2, 'the poster of a clip that cannot play yet');
    near(got.clip, [0, 0, 255], 12, 'the clip');
    assert.ok(Math.abs(got.clipHeight - (300 * 180) / 320) < 1e-9, `the clip's own shape: ${got.clipHeight}`);
  });
});

test('a layer that fails is counted and skipped; the next one is drawn in its place', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(() => {
      const { ED, S, picture, plain, frame, pixel } = window.layerTest;
      plain();
      // Not a picture: drawing it throws after the layer has been moved, turned and clipped.
      S.pool.push({ id: 1, kind: 'image', el: { naturalWidth: 10, naturalHeight: 10 } }, { id: 2, kind: 'image', el: picture('#00ff00') });
      const layer = (extra) => ({ type: 'media', start: 0, end: 10, anIn: 'none', anOut: 'none', w: 0.2, ...extra });
      const broken = layer({ itemId: 1, x: 0.2, rot: 45, op: 0.3, shape: 'circle' });
      const before = S.frameErrors;
      ED.layers = [broken, layer({ itemId: 2 })];
      const ctx = frame(1);
      const thrown = S.frameErrors - before;
      // Finding its shape throws too.
      const unknowable = Object.defineProperty(layer({}), 'itemId', { get: () => { throw new Error('no item'); } });
      ED.layers = [unknowable, layer({ itemId: 2 })];
      const ctx2 = frame(1);
      return { thrown, thrown2: S.frameErrors - before - thrown, next: pixel(ctx, 500, 250), next2: pixel(ctx2, 500, 250) };
    });
    assert.equal(got.thrown, 1);
    assert.equal(got.thrown2, 1);
    near(got.next, [0, 255, 0], 2, 'the next layer, unturned and opaque');
    near(got.next2, [0, 255, 0], 2, 'the next layer after a failing shape');
  });
});

// Sheets to look at: every text style and every wave style at 1080p, over a dark gradient, the waves
// at the loudest moment of a spoken voice.
test('a sheet of every text and wave style at 1080p', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const sheets = await page.evaluate(async () => {
      const { ED, S, plain, frame, count, useVoice } = window.layerTest;
      const { TEXT_STYLES, WAVE_STYLES } = await import('/layers/tables.js');
      plain();
      await useVoice('speech.wav');
      const backdrop = Object.assign(document.createElement('canvas'), { width: 320, height: 180 });
      const g = backdrop.getContext('2d');
      const gradient = g.createLinearGradient(0, 0, 320, 180);
      gradient.addColorStop(0, '#1e293b');
      gradient.addColorStop(1, '#64748b');
      g.fillStyle = gradient;
      g.fillRect(0, 0, 320, 180);
      S.pool = [{ id: 100, kind: 'image', el: backdrop }];
      const loudest = S.env.indexOf(Math.max(...S.env)) * S.frameSec;
      const WORDS = { lower: 'Ada Lovelace\nMathematician', chapter: 'Chapter one\nThe beginning', quote: 'Words worth keeping' };
      const sheet = (styles, columns, make) => {
        const rows = Math.ceil(styles.length / columns);
        ED.layers = styles.map((style, i) => ({
          start: 0, end: 60, anIn: 'none', anOut: 'none', x: ((i % columns) + 0.5) / columns, y: (Math.floor(i / columns) + 0.5) / rows, ...make(style),
        }));
        const ctx = frame(loudest, 1920, 1080);
        const drawn = styles.map((_, i) => {
          const [w, h] = [1920 / columns, 1080 / rows];
          const x = (i % columns) * w;
          const y = Math.floor(i / columns) * h;
          // Pixels far from the backdrop: something was drawn in the cell.
          return w * h - count(ctx, x, y, w, h, [0x41, 0x50, 0x66], 160);
        });
        return { png: ctx.canvas.toDataURL('image/png'), drawn };
      };
      return {
        text: sheet(TEXT_STYLES, 4, (style) => ({ type: 'text', style: style.id, text: WORDS[style.id] ?? style.name, w: 0.2 })),
        wave: sheet(WAVE_STYLES, 3, (style) => ({ type: 'wave', style: style.id, w: style.id === 'circle' ? 0.15 : 0.28 })),
      };
    });
    await mkdir(ARTIFACTS, { recursive: true });
    for (const [name, { png, drawn }] of Object.entries(sheets)) {
      await writeFile(join(ARTIFACTS, `layer-${name}-styles.png`), Buffer.from(png.split(',')[1], 'base64'));
      drawn.forEach((n, i) => assert.ok(n > 500, `${name} style ${i}: ${n} pixels drawn`));
    }
  });
});
