// Captions drawn by the page's own code on real canvases in Chromium, checked by their pixels:
// the spoken word's colour, the underline bar, pop showing one word, nothing outside the frame,
// and a contact sheet of every template at the three frame shapes to look at.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdir, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const ARTIFACTS = resolve(import.meta.dirname, '..', '..', 'test-artifacts');
const SHAPES = [[1920, 1080], [1080, 1920], [1080, 1080]];

const suite = pageSuite();

// Puts drawing helpers on window.capTest: they choose a template through the real controls and
// draw with the page's modules, so the tests see what the preview and the export would draw.
async function setUp(page) {
  await page.evaluate(async () => {
    const [{ S }, { drawCaption }, { planCaption, placeWords }, { frameSettings }, { barRect }, { TEMPLATES }] =
      await Promise.all(['/core/state.js', '/captions/draw.js', '/captions/plan.js', '/render/frame-settings.js',
        '/captions/placement.js', '/captions/templates.js'].map((path) => import(path)));

    const caption = (text, start = 0, step = 0.4) => {
      const words = text.split(' ').map((w, i) => ({ w, d: w, s: start + step * i, e: start + step * (i + 1) }));
      return { text, words, start, end: words.at(-1).e, showEnd: start + 60 };
    };
    const set = (id, value, event) => {
      const el = document.getElementById(id);
      el.value = value;
      el.dispatchEvent(new Event(event, { bubbles: true }));
    };
    const chooseTemplate = (id) => set('template', id, 'change');
    const frame = (W, H, margin = 0) => {
      const canvas = document.createElement('canvas');
      canvas.width = W + 2 * margin;
      canvas.height = H + 2 * margin;
      const ctx = canvas.getContext('2d');
      ctx.translate(margin, margin);
      return ctx;
    };
    const band = (W) => ({ x0: 0.07 * W, x1: 0.93 * W });
    // The template as the controls set it now.
    const template = () => frameSettings().caption.template;
    const draw = (ctx, cap, t, W, H) => drawCaption(ctx, cap, t, W, H, band(W), template());
    const words = (ctx, cap, t, W, H) => {
      const plan = planCaption(ctx, cap, t, W, H, band(W), template(), S.layoutCache);
      return { plan, words: placeWords(plan, cap, t) };
    };
    const hex = (colour) => [1, 3, 5].map((i) => Number.parseInt(colour.slice(i, i + 2), 16));
    // Pixels of `colour` (within a small tolerance) inside the rectangle; with `shaded`, also the
    // colour darkened by a shadow lying over it.
    const count = (ctx, rect, colour, shaded = false) => {
      const c = hex(colour);
      const x = Math.max(0, Math.floor(rect.x));
      const y = Math.max(0, Math.floor(rect.y));
      const w = Math.min(ctx.canvas.width - x, Math.ceil(rect.w));
      const h = Math.min(ctx.canvas.height - y, Math.ceil(rect.h));
      const data = ctx.getImageData(x, y, w, h).data;
      let n = 0;
      const cc = c[0] ** 2 + c[1] ** 2 + c[2] ** 2;
      for (let i = 0; i < data.length; i += 4) {
        const p = [data[i], data[i + 1], data[i + 2]];
        const k = shaded ? Math.min(1, Math.max(0.35, (p[0] * c[0] + p[1] * c[1] + p[2] * c[2]) / cc)) : 1;
        if (data[i + 3] > 200 && p.reduce((sum, v, j) => sum + Math.abs(v - k * c[j]), 0) < 30) n++;
      }
      return n;
    };
    const whole = (ctx) => ({ x: 0, y: 0, w: ctx.canvas.width, h: ctx.canvas.height });
    window.capTest = { S, TEMPLATES, caption, set, chooseTemplate, frame, draw, words, count, whole, barRect };
  });
}

test('the spoken word, found by index, is drawn in the active colour and no other word is', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const cases = [
      ['bold-yellow', 'one two three four', 0.9, 2],
      ['bold-yellow', 'no no no', 0.5, 1],
      ['red-accent', 'no no no', 0.9, 2],
      ['ink', 'start with the basics', 0.1, 0],
      ['marker', 'draw it on the board', 1.3, 3],
      ['doc', 'a quiet documentary line', 0.5, 1],
      ['gold-serif', 'golden words here', 0.5, 1],
      ['condensed', 'tall narrow caps', 0.9, 2],
      ['slide-up', 'rise into view', 1.5, 2],
      ['boxed', 'inside the box', 0.5, 1],
    ];
    for (const [id, text, time, spoken] of cases) {
      for (const [W, H] of SHAPES) {
        const found = await page.evaluate(({ id, text, time, W, H }) => {
          const { S, TEMPLATES, caption, chooseTemplate, frame, draw, words, count } = window.capTest;
          chooseTemplate(id);
          S.layoutCache.clear();
          const tpl = TEMPLATES.find((x) => x.id === id);
          const cap = caption(text);
          const ctx = frame(W, H);
          draw(ctx, cap, time, W, H);
          const { plan, words: placed } = words(ctx, cap, time, W, H);
          return placed.map((w) => count(ctx, { x: w.x, y: w.y - plan.px / 2, w: w.width, h: plan.px }, tpl.active));
        }, { id, text, time, W, H });
        const where = `${id} "${text}" on ${W}×${H}: ${found}`;
        assert.ok(found[spoken] > 200, where);
        found.forEach((n, i) => i !== spoken && assert.equal(n, 0, where));
      }
    }
  });
});

test('the underline bar is #f2a900 until the user picks an active colour, then takes that colour', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const bars = () => page.evaluate(() => {
      const { S, TEMPLATES, caption, frame, draw, words, count, whole, barRect } = window.capTest;
      S.layoutCache.clear();
      const cap = caption('alpha beta gamma');
      const ctx = frame(1920, 1080);
      draw(ctx, cap, 0.5, 1920, 1080);
      const { plan, words: placed } = words(ctx, cap, 0.5, 1920, 1080);
      const spoken = placed.find((w) => w.active);
      const bar = barRect(TEMPLATES.find((x) => x.id === 'underline').bar, plan.px, spoken.x, spoken.y, spoken.width);
      return {
        area: bar.w * bar.h,
        gold: count(ctx, bar, '#f2a900', true),
        goldAnywhere: count(ctx, whole(ctx), '#f2a900', true),
        green: count(ctx, bar, '#00ff00', true),
        greenAnywhere: count(ctx, whole(ctx), '#00ff00', true),
      };
    });
    const pick = (colour) => page.evaluate((c) => window.capTest.set('ovActive', c, 'input'), colour);
    const choose = (id) => page.evaluate((x) => window.capTest.chooseTemplate(x), id);

    await choose('underline');
    // The word's outline covers the top of the bar and its shadow darkens the rest.
    let seen = await bars();
    assert.ok(seen.gold > 0.5 * seen.area, JSON.stringify(seen));
    assert.equal(seen.goldAnywhere, seen.gold, 'gold only in the bar');

    await pick('#00ff00');
    seen = await bars();
    assert.ok(seen.green > 0.5 * seen.area, JSON.stringify(seen));
    assert.equal(seen.goldAnywhere, 0);

    // Choosing the template again brings its own colours back.
    await choose('underline');
    seen = await bars();
    assert.ok(seen.gold > 0.5 * seen.area, JSON.stringify(seen));
    assert.equal(seen.greenAnywhere, 0);
  });
});

test('pop-word shows only the spoken word, and the first word before any is spoken', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    // [time, the word alone]: the frame must equal that word drawn as a caption of its own.
    const cases = [[-0.3, 0], [0.2, 0], [0.75, 1], [0.45, 1], [1.0, 2]];
    for (const [time, index] of cases) {
      for (const [W, H] of SHAPES) {
        const same = await page.evaluate(({ time, index, W, H }) => {
          const { S, caption, chooseTemplate, frame, draw } = window.capTest;
          chooseTemplate('pop-word');
          const full = caption('alpha bravo charlie');
          const alone = { ...full, words: [full.words[index]] };
          const paint = (cap) => {
            S.layoutCache.clear();
            const ctx = frame(W, H);
            draw(ctx, cap, time, W, H);
            return ctx.getImageData(0, 0, W, H).data;
          };
          const a = paint(full);
          const b = paint(alone);
          let inked = 0;
          for (let i = 3; i < a.length; i += 4) if (a[i]) inked++;
          return { inked, equal: a.every((v, i) => v === b[i]) };
        }, { time, index, W, H });
        assert.ok(same.inked > 1000, `something drawn at ${time} on ${W}×${H}`);
        assert.ok(same.equal, `only word ${index} at ${time} on ${W}×${H}`);
      }
    }
  });
});

test('no caption, or one without words, draws nothing and gives no caption box', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const inked = await page.evaluate(() => {
      const { frame, draw } = window.capTest;
      const ctx = frame(640, 360);
      ctx.canvas.id = 'preview';
      const boxes = [
        draw(ctx, null, 1, 640, 360),
        draw(ctx, { text: '', words: [], start: 0, end: 1, showEnd: 2 }, 0.5, 640, 360),
      ];
      const { data } = ctx.getImageData(0, 0, 640, 360);
      return { alpha: data.some((v, i) => i % 4 === 3 && v > 0), boxes };
    });
    assert.deepEqual(inked, { alpha: false, boxes: [null, null] });
  });
});

test('no template draws outside the frame, at any side shift or position, on any frame shape', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const settings = [
      { ovX: '-45', ovPos: '1', ovSize: '0' },
      { ovX: '45', ovPos: '98', ovSize: '0' },
      { ovX: '45', ovPos: '3', ovSize: '12' },
      { ovX: '-45', ovPos: '97', ovSize: '12' },
    ];
    const texts = ['Short words', 'A much longer caption that has to wrap over several lines and shrink to fit'];
    const leaks = await page.evaluate(({ settings, texts, shapes }) => {
      const { S, TEMPLATES, caption, set, chooseTemplate, frame, draw } = window.capTest;
      const margin = 300;
      const found = [];
      for (const tpl of TEMPLATES) {
        chooseTemplate(tpl.id);
        for (const setting of settings) {
          for (const [id, value] of Object.entries(setting)) set(id, value, 'input');
          for (const text of texts) {
            for (const [W, H] of shapes) {
              S.layoutCache.clear();
              const ctx = frame(W, H, margin);
              const cap = caption(text);
              draw(ctx, cap, 1.5, W, H);
              // Only the margin around the frame is read: above, below, left and right of it.
              const strips = [
                [0, 0, W + 2 * margin, margin],
                [0, margin + H, W + 2 * margin, margin],
                [0, margin, margin, H],
                [margin + W, margin, margin, H],
              ];
              let outside = 0;
              let strongest = 0;
              for (const [x, y, w, h] of strips) {
                const { data } = ctx.getImageData(x, y, w, h);
                for (let i = 3; i < data.length; i += 4) {
                  if (data[i]) {
                    outside++;
                    strongest = Math.max(strongest, data[i]);
                  }
                }
              }
              if (outside) found.push(`${tpl.id} ${JSON.stringify(setting)} "${text.slice(0, 12)}" ${W}×${H}: ${outside} px, alpha ≤ ${strongest}`);
            }
          }
        }
      }
      return found;
    }, { settings, texts, shapes: SHAPES });
    assert.deepEqual(leaks, []);
  });
});

test('contact sheet: every template on the sample caption at the three frame shapes', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const { png, inked } = await page.evaluate(async ({ shapes }) => {
      const { S, TEMPLATES, chooseTemplate, draw } = window.capTest;
      const { DEMO, DEMO_TIME } = await import('/captions/demo.js');
      const TILE_H = 216;
      const GAP = 14;
      const LABEL = 30;
      const cellW = shapes.reduce((sum, [W, H]) => sum + Math.round((W / H) * TILE_H) + GAP, 0);
      const sheet = document.createElement('canvas');
      sheet.width = 3 * cellW + GAP;
      sheet.height = 5 * (TILE_H + LABEL + GAP) + GAP;
      const out = sheet.getContext('2d');
      out.fillStyle = '#101214';
      out.fillRect(0, 0, sheet.width, sheet.height);
      const inked = [];
      TEMPLATES.forEach((tpl, n) => {
        chooseTemplate(tpl.id);
        let x = GAP + (n % 3) * cellW;
        const y = GAP + Math.floor(n / 3) * (TILE_H + LABEL + GAP);
        out.fillStyle = '#ebe7df';
        out.font = '600 18px sans-serif';
        out.textBaseline = 'top';
        out.fillText(`${tpl.name} (${tpl.id}, ${tpl.anim})`, x, y + 4);
        for (const [W, H] of shapes) {
          const frame = document.createElement('canvas');
          frame.width = W;
          frame.height = H;
          const ctx = frame.getContext('2d');
          // A plain frame in the mid tones of footage, so light and dark captions both show.
          const sky = ctx.createLinearGradient(0, 0, 0, H);
          sky.addColorStop(0, '#51606e');
          sky.addColorStop(1, '#22272d');
          ctx.fillStyle = sky;
          ctx.fillRect(0, 0, W, H);
          const before = ctx.getImageData(0, 0, W, H).data;
          S.layoutCache.clear();
          draw(ctx, DEMO, DEMO_TIME, W, H);
          const after = ctx.getImageData(0, 0, W, H).data;
          let changed = 0;
          for (let i = 0; i < after.length; i += 4) if (after[i] !== before[i] || after[i + 2] !== before[i + 2]) changed++;
          inked.push({ id: tpl.id, shape: `${W}×${H}`, changed });
          const w = Math.round((W / H) * TILE_H);
          out.drawImage(frame, x, y + LABEL, w, TILE_H);
          x += w + GAP;
        }
      });
      return { png: sheet.toDataURL('image/png').split(',')[1], inked };
    }, { shapes: SHAPES });

    for (const { id, shape, changed } of inked) assert.ok(changed > 2000, `${id} drew a caption on ${shape}`);
    await mkdir(ARTIFACTS, { recursive: true });
    const file = join(ARTIFACTS, 'captions-contact-sheet.png');
    await writeFile(file, Buffer.from(png, 'base64'));
    const probe = JSON.parse(execFileSync('ffprobe', ['-v', 'error', '-show_streams', '-of', 'json', file]));
    assert.equal(probe.streams[0].codec_name, 'png');
    assert.ok(probe.streams[0].width > 1500 && probe.streams[0].height > 1000);
    t.diagnostic(`contact sheet: ${file}`);
  });
});

test('ensureFonts settles, once, even while a caption font never arrives and another fails', async (t) => {
  await suite.open(t, async (page) => {
    // Never answered: the load stays pending until the page gives up waiting.
    await page.route('**/hang-font', () => {});
    const seen = await page.evaluate(async () => {
      const hanging = new FontFace('Anton', 'url(/hang-font)', { weight: '400' });
      const failing = new FontFace('Lora', 'url(/missing-font)', { weight: '600' });
      document.fonts.add(hanging);
      document.fonts.add(failing);
      // A module instance of its own, so this is its first call.
      const { ensureFonts, fontsSettled } = await import('/captions/ensure-fonts.js?first-call');
      const first = ensureFonts();
      const same = ensureFonts() === first;
      // Layouts measured from here on get keys of their own.
      const settledEarly = fontsSettled();
      const value = await first;
      return { same, value: value ?? null, anton: hanging.status, lora: failing.status, settled: [settledEarly, fontsSettled()] };
    });
    assert.deepEqual(seen, { same: true, value: null, anton: 'loading', lora: 'error', settled: [false, true] });
  });
});
