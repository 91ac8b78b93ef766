// Stickers and emoji drawn by the page's own sticker code on real Chromium canvases: a contact
// sheet for the eye (test-artifacts/sticker-contact-sheet.png), then what pixels and drawn words
// can show — the subscribe click, the marks drawing themselves, the coin's front, the comment
// words kept in their balloon, accent colours, emoji in colour, and unknown kinds.
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const ARTIFACTS = resolve(import.meta.dirname, '..', '..', 'test-artifacts');
const suite = pageSuite();

// window.stickerTest: draws one sticker into a fresh canvas, centred, and reads pixels; texts
// written with fillText are noted in `words`.
async function setUp(page) {
  await page.evaluate(async () => {
    const [{ drawSticker, stickerDef }, { STICKERS, EMOJIS }] = await Promise.all(
      ['/render/stickers.js', '/stickers/table.js'].map((path) => import(path)));
    const draw = (L, lt, h = 100, background = null) => {
      const w = h * stickerDef(L).ar;
      const canvas = Object.assign(document.createElement('canvas'), { width: Math.ceil(w + 0.6 * h), height: Math.ceil(1.6 * h) });
      const ctx = canvas.getContext('2d', { willReadFrequently: true });
      if (background) {
        ctx.fillStyle = background;
        ctx.fillRect(0, 0, canvas.width, canvas.height);
      }
      const words = [];
      const fillText = ctx.fillText.bind(ctx);
      ctx.fillText = (text, ...rest) => {
        words.push(text);
        fillText(text, ...rest);
      };
      ctx.translate(canvas.width / 2, canvas.height / 2);
      drawSticker(ctx, L, lt, w, h);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      const data = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
      return { canvas, ctx, data, words, w, h, cx: canvas.width / 2, cy: canvas.height / 2 };
    };
    // Pixels matching `test(r, g, b, a, x, y)`.
    const count = ({ data, canvas }, test) => {
      let n = 0;
      for (let i = 0; i < data.length; i += 4) {
        const p = i / 4;
        if (test(data[i], data[i + 1], data[i + 2], data[i + 3], p % canvas.width, Math.floor(p / canvas.width))) n++;
      }
      return n;
    };
    window.stickerTest = { drawSticker, stickerDef, STICKERS, EMOJIS, draw, count };
  });
}

test('contact sheet: every sticker kind and some emoji at three times', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const sheet = await page.evaluate(() => {
      const { STICKERS, EMOJIS, drawSticker, stickerDef } = window.stickerTest;
      const TIMES = [0.3, 1.6, 3];
      const rows = [...STICKERS.map((s) => ({ kind: s.id })), ...EMOJIS.slice(0, 30).filter((_, i) => i % 5 === 0).map((emoji) => ({ emoji }))];
      const [cellW, cellH, h, labelW] = [380, 110, 70, 150];
      const canvas = Object.assign(document.createElement('canvas'), { width: labelW + TIMES.length * cellW, height: rows.length * cellH });
      const ctx = canvas.getContext('2d', { willReadFrequently: true });
      ctx.fillStyle = '#3a3a3a';
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      const drawnCells = [];
      rows.forEach((L, row) => {
        ctx.fillStyle = '#ddd';
        ctx.font = '16px sans-serif';
        ctx.textAlign = 'left';
        ctx.textBaseline = 'middle';
        ctx.fillText(L.kind ?? `emoji ${L.emoji}`, 10, row * cellH + cellH / 2);
        TIMES.forEach((lt, col) => {
          const x = labelW + col * cellW + cellW / 2;
          const y = row * cellH + cellH / 2;
          const before = ctx.getImageData(x - cellW / 2, y - cellH / 2, cellW, cellH).data.join();
          ctx.save();
          ctx.translate(x, y);
          drawSticker(ctx, L, lt, h * stickerDef(L).ar, h);
          ctx.restore();
          drawnCells.push(ctx.getImageData(x - cellW / 2, y - cellH / 2, cellW, cellH).data.join() !== before);
        });
      });
      return { png: canvas.toDataURL('image/png'), drawnCells };
    });
    await mkdir(ARTIFACTS, { recursive: true });
    const file = join(ARTIFACTS, 'sticker-contact-sheet.png');
    await writeFile(file, Buffer.from(sheet.png.split(',')[1], 'base64'));
    t.diagnostic(`contact sheet: ${file}`);
    assert.ok(sheet.drawnCells.every(Boolean), `every cell shows its sticker: ${sheet.drawnCells}`);
  });
});

test('subscribe: red "SUBSCRIBE" before its click at 1.5 s, grey "SUBSCRIBED" after, wherever it starts', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(async () => {
      const { draw } = window.stickerTest;
      // Near the button's top left, clear of its words and of the pointer, pressed or not.
      const at = (lt) => {
        const s = draw({ kind: 'subscribe' }, lt);
        return { colour: [...s.ctx.getImageData(s.cx - 0.4 * s.w, s.cy - 0.26 * s.h, 1, 1).data.slice(0, 3)], words: s.words };
      };
      const sticker = [0.5, 1.49, 1.51, 4].map(at);
      // The same on the timeline from 10 s on, through the frame drawing.
      const [{ S, ED }, { drawFrame }, { frameSettings }, { plainLooks }] = await Promise.all(
        ['/core/state.js', '/render/frame.js', '/render/frame-settings.js', '/test-support/in-page.js'].map((path) => import(path)));
      plainLooks();
      Object.assign(S, { captions: [], scenes: [], pool: [] });
      S.presenter = { img: null };
      ED.layers = [{ type: 'sticker', kind: 'subscribe', start: 10, end: 15, anIn: 'none', anOut: 'none', x: 0.5, y: 0.5, w: 0.5 }];
      const onTimeline = [11.4, 11.6].map((time) => {
        const ctx = Object.assign(document.createElement('canvas'), { width: 1000, height: 500 }).getContext('2d', { willReadFrequently: true });
        drawFrame(ctx, time, frameSettings({ rendering: true }));
        return [...ctx.getImageData(300, 212, 1, 1).data.slice(0, 3)];
      });
      ED.layers = [];
      return { sticker, onTimeline };
    });
    const RED = [227, 20, 29];
    const GREY = [63, 63, 70];
    const near = (actual, expected, label) => assert.ok(actual.every((v, k) => Math.abs(v - expected[k]) <= 3), `${label}: ${actual}`);
    [RED, RED, GREY, GREY].forEach((colour, k) => near(got.sticker[k].colour, colour, `button at ${[0.5, 1.49, 1.51, 4][k]} s`));
    assert.deepEqual(got.sticker.map((s) => s.words), [['SUBSCRIBE'], ['SUBSCRIBE'], ['SUBSCRIBED'], ['SUBSCRIBED']]);
    near(got.onTimeline[0], RED, 'on the timeline 1.4 s after its start');
    near(got.onTimeline[1], GREY, 'on the timeline 1.6 s after its start');
  });
});

test('tick and cross mark: no mark at 0.1 s, the whole mark at 0.7 s', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(() => {
      const { draw, count } = window.stickerTest;
      const white = (r, g, b) => r > 200 && g > 200 && b > 200;
      // The marks drawn whole with plain canvas calls, over a disc of radius r = 44.
      const MARKS = {
        check: [[[-0.45, 0], [-0.12, 0.32], [0.5, -0.35]]],
        wrong: [[[-0.38, -0.38], [0.38, 0.38]], [[0.38, -0.38], [-0.38, 0.38]]],
      };
      const reference = (kind) => {
        const s = draw({ kind: 'nothing-drawn' }, 0);
        const { ctx, cx, cy } = s;
        const r = 44;
        ctx.translate(cx, cy);
        ctx.beginPath();
        ctx.arc(0, 0, r, 0, 2 * Math.PI);
        ctx.fillStyle = '#16a34a';
        ctx.fill();
        ctx.beginPath();
        for (const line of MARKS[kind]) line.forEach(([x, y], i) => (i ? ctx.lineTo(x * r, y * r) : ctx.moveTo(x * r, y * r)));
        Object.assign(ctx, { strokeStyle: '#fff', lineWidth: 0.2 * r, lineCap: 'round', lineJoin: 'round' });
        ctx.stroke();
        return count({ canvas: s.canvas, data: ctx.getImageData(0, 0, s.canvas.width, s.canvas.height).data }, white);
      };
      return Object.fromEntries(['check', 'wrong'].map((kind) => [kind, {
        shown: [0.1, 0.3, 0.7].map((lt) => count(draw({ kind }, lt), white)),
        whole: reference(kind),
      }]));
    });
    for (const [kind, { shown, whole }] of Object.entries(got)) {
      assert.equal(shown[0], 0, `${kind}: no mark at 0.1 s`);
      assert.ok(shown[1] > 0.2 * whole && shown[1] < 0.85 * whole, `${kind}: part of the mark at 0.3 s (${shown[1]} of ${whole})`);
      assert.ok(Math.abs(shown[2] - whole) <= 0.03 * whole, `${kind}: the whole mark at 0.7 s (${shown[2]} of ${whole})`);
    }
  });
});

test('the coin shows its words on its front only, "$" without words', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    // cos(4.2·lt): the front faces the viewer at 0 s and 1.5 s, the back at 0.5 s.
    const got = await page.evaluate(() => {
      const { draw } = window.stickerTest;
      return [[{ kind: 'coin' }, 0], [{ kind: 'coin', text: '' }, 1.5], [{ kind: 'coin' }, 0.5], [{ kind: 'coin', text: 'GOLD' }, 0], [{ kind: 'coin', text: 'GOLD' }, 0.5]]
        .map(([L, lt]) => draw(L, lt).words);
    });
    assert.deepEqual(got, [['$'], ['$'], [], ['GOLD'], []]);
  });
});

test('long comment words are made smaller to stay inside the balloon', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(() => {
      const { draw, count } = window.stickerTest;
      const L = { kind: 'comment', text: 'TELL ME IN THE COMMENTS WHAT YOU WOULD HAVE DONE IN HIS PLACE' };
      const s = draw(L, 0);
      // Opaque dark pixels are the words (the icon is red, the shadow see-through).
      const words = (r, g, b, a) => a > 200 && r < 90 && g < 90 && b < 90;
      let right = -1;
      count(s, (r, g, b, a, x) => {
        if (words(r, g, b, a)) right = Math.max(right, x);
        return false;
      });
      return { right: right - s.cx, boxRight: s.w / 2, h: s.h, dark: count(s, words) };
    });
    assert.ok(got.dark > 200, `the words show (${got.dark} pixels)`);
    assert.ok(got.right <= got.boxRight - 0.08 * got.h + 1, `the words end inside the balloon: ${got.right} of ${got.boxRight}`);
    assert.ok(got.right > got.boxRight - 0.3 * got.h, `the words fill the balloon’s width: ${got.right} of ${got.boxRight}`);
  });
});

test('the layer’s colour changes every sticker but the subscribe buttons and the coin; unknown kinds draw nothing', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(() => {
      const { STICKERS, draw } = window.stickerTest;
      const image = (L) => draw(L, 1).data.join();
      const recoloured = STICKERS.filter((s) => image({ kind: s.id }) !== image({ kind: s.id, color: '#00ffff' })).map((s) => s.id);
      const unknown = draw({ kind: 'confetti', color: '#00ffff' }, 1).data.some((v) => v !== 0);
      const prototypeName = draw({ kind: 'toString' }, 1).data.some((v) => v !== 0);
      return { recoloured, unknown, prototypeName };
    });
    const fixed = ['subscribe', 'cta', 'subPulse', 'coin'];
    const ids = ['subscribe', 'cta', 'subPulse', 'like', 'bell', 'comment', 'share', 'arrow', 'cross', 'rays', 'coin', 'chartUp',
      'chartDown', 'check', 'wrong', 'heart', 'star', 'warn', 'question'];
    assert.deepEqual(got.recoloured, ids.filter((id) => !fixed.includes(id)));
    assert.equal(got.unknown, false, 'an unknown kind drew something');
    assert.equal(got.prototypeName, false, 'a kind named like an object property drew something');
  });
});

test('emoji are drawn in colour', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(() => {
      const { draw, count } = window.stickerTest;
      const coloured = (r, g, b, a) => a > 200 && Math.max(r, g, b) - Math.min(r, g, b) > 80;
      return ['🔥', '💰', '✅', '🧠'].map((emoji) => {
        const s = draw({ emoji, kind: 'cta' }, 0);
        return { emoji, coloured: count(s, coloured), square: s.w === s.h };
      });
    });
    for (const { emoji, coloured, square } of got) {
      assert.ok(coloured > 500, `${emoji} in colour (${coloured} coloured pixels)`);
      assert.ok(square, `${emoji} keeps a square box`);
    }
  });
});
