// Captions in Arabic, Urdu and Hindi drawn by the page's own code in Chromium with the bundled
// script fonts, checked by their pixels: right-to-left word order against the browser's own
// right-to-left text, the spoken word's colour, the underline bar moving leftwards, and real
// Devanagari letters instead of missing-glyph boxes. Also: the SRT file keeps the words in
// reading order and reads back through ffmpeg.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { toSRT } from '../../page/voice/srt.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();
const W = 1920;
const H = 1080;
const STEP = 0.4;

const ARABIC = 'الحرب انتهت والجيش هزم.';
// Nastaliq lets some words reach under their neighbours ("ہار گئی"); these keep apart.
const URDU = 'جنگ ختم ہوئی۔ فوج ہار';
const HINDI = 'युद्ध खत्म हुआ। सेना हार गई';

// Puts helpers on window.rtlTest: they draw with the page's modules after the script fonts the
// caption needs have arrived, and read ink back from the canvas.
async function setUp(page) {
  await page.evaluate(async ({ W, H, STEP }) => {
    const [{ S }, { drawCaption }, { planCaption, placeWords }, { ensureFonts }, templates, { tplFont }, { applyOverrides }] =
      await Promise.all(['/core/state.js', '/captions/draw.js', '/captions/plan.js', '/captions/ensure-fonts.js',
        '/captions/templates.js', '/captions/font.js', '/captions/overrides.js'].map((path) => import(path)));
    // A template as drawn without any of the user's overrides.
    const templateById = (id) => applyOverrides(templates.templateById(id), {});
    const band = { x0: 0.07 * W, x1: 0.93 * W };
    const caption = (text, lang) => {
      const words = text.split(' ').map((w, i) => ({ w, d: w, s: STEP * i, e: STEP * (i + 1) }));
      return { text, words, start: 0, end: words.at(-1).e, showEnd: 60, lang };
    };
    const canvas = () => {
      const c = document.createElement('canvas');
      c.width = W;
      c.height = H;
      return c.getContext('2d');
    };
    const hex = (colour) => [1, 3, 5].map((i) => Number.parseInt(colour.slice(i, i + 2), 16));
    // Leftmost and rightmost columns holding a pixel that passes `keep(r, g, b, a)`, or null.
    const inkColumns = (ctx, keep) => {
      const { data } = ctx.getImageData(0, 0, W, H);
      let left = Infinity;
      let right = -Infinity;
      for (let i = 0; i < data.length; i += 4) {
        if (!keep(data[i], data[i + 1], data[i + 2], data[i + 3])) continue;
        const x = (i / 4) % W;
        left = Math.min(left, x);
        right = Math.max(right, x);
      }
      return left <= right ? { left, right } : null;
    };
    const near = (colour) => {
      const [r, g, b] = hex(colour);
      return (R, G, B, A) => A > 200 && Math.abs(R - r) + Math.abs(G - g) + Math.abs(B - b) < 30;
    };
    // Runs of inked columns, split where a gap is wider than `gap` pixels.
    const inkRuns = (ctx, gap) => {
      const { data } = ctx.getImageData(0, 0, W, H);
      const inked = new Array(W).fill(false);
      for (let i = 3; i < data.length; i += 4) if (data[i] > 128) inked[((i - 3) / 4) % W] = true;
      const runs = [];
      let last = -Infinity;
      inked.forEach((on, x) => {
        if (!on) return;
        if (x - last > gap) runs.push({ left: x, right: x });
        else runs.at(-1).right = x;
        last = x;
      });
      return runs;
    };
    const draw = (cap, t, id) => {
      const ctx = canvas();
      const tpl = templateById(id);
      drawCaption(ctx, cap, t, W, H, band, tpl);
      const plan = planCaption(ctx, cap, t, W, H, band, tpl, S.layoutCache);
      return { ctx, tpl, plan, words: placeWords(plan, cap, t) };
    };
    // The ink of each word, found by drawing the caption while that word is spoken.
    const spokenInk = (cap, id) => cap.words.map((_, k) => {
      const { ctx, tpl } = draw(cap, STEP * k + STEP / 2, id);
      return inkColumns(ctx, near(tpl.active));
    });
    // The same words as one right-to-left text run from the browser, in the caption's font and
    // size, centred where the caption is, split into words at the gaps of a space's width.
    const browserInk = (cap, id) => {
      const { plan } = draw(cap, 0, id);
      const ctx = canvas();
      ctx.font = tplFont(templateById(id), plan.px, plan.layout.writing.families);
      ctx.direction = 'rtl';
      ctx.textAlign = 'center';
      ctx.textBaseline = 'middle';
      ctx.fillStyle = '#000000';
      ctx.fillText(cap.words.map((w) => w.d).join(' '), plan.cx, plan.top + plan.lh / 2);
      return { runs: inkRuns(ctx, 0.6 * ctx.measureText(' ').width), px: plan.px, lines: plan.layout.lines.length };
    };
    const missingBoxWidth = (cap, id, letters) => {
      const { ctx, plan } = draw(cap, 0, id);
      ctx.font = tplFont(templateById(id), plan.px);
      return ctx.measureText('\u0378'.repeat(letters)).width;
    };
    window.rtlTest = { S, ensureFonts, caption, draw, spokenInk, browserInk, inkColumns, near, missingBoxWidth };
  }, { W, H, STEP });
}

// Waits for the script fonts of `text` through the page's own ensureFonts and says which arrived.
function loadFonts(page, text, lang, families) {
  return page.evaluate(async ({ text, lang, families }) => {
    const { S, ensureFonts, caption } = window.rtlTest;
    await ensureFonts([caption(text, lang)]);
    S.layoutCache.clear();
    return families.filter((family) => document.fonts.check(`400 48px "${family}"`, text));
  }, { text, lang, families });
}

test('Arabic and Urdu words run from the right, each where the browser puts it in a right-to-left line, lit when spoken', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const cases = [
      ['arabic', ARABIC, 'Noto Naskh Arabic'],
      ['urdu', URDU, 'Noto Nastaliq Urdu'],
    ];
    for (const [lang, text, family] of cases) {
      assert.deepEqual(await loadFonts(page, text, lang, [family]), [family], `${family} arrives from the app`);
      const { spoken, browser } = await page.evaluate(({ text, lang }) => {
        const { caption, spokenInk, browserInk } = window.rtlTest;
        const cap = caption(text, lang);
        return { spoken: spokenInk(cap, 'bold-yellow'), browser: browserInk(cap, 'bold-yellow') };
      }, { text, lang });
      const where = `${lang}: ${JSON.stringify(spoken)} against ${JSON.stringify(browser.runs)}`;
      assert.equal(browser.lines, 1, `${lang}: one line`);
      assert.ok(spoken.every(Boolean), `${where}: every spoken word is lit`);
      assert.ok(spoken[0].left > spoken[1].right, `${where}: the first word lies right of the second`);
      // A word's letters that do not join leave gaps of their own, as wide as the caption font's narrow
      // space may be: the browser's runs are grouped into the words they lie in, and every run must
      // lie in one.
      const tolerance = 0.06 * browser.px;
      const within = (run, ink) => run.left >= ink.left - tolerance && run.right <= ink.right + tolerance;
      const words = spoken.map((ink) => browser.runs.filter((run) => within(run, ink)));
      assert.ok(browser.runs.every((run) => spoken.some((ink) => within(run, ink))), `${where}: every run lies in a word`);
      spoken.forEach((ink, k) => {
        assert.ok(words[k].length > 0, `${where}: word ${k} is drawn by the browser`);
        assert.ok(Math.abs(ink.left - Math.min(...words[k].map((run) => run.left))) <= tolerance, `${where}: left edge of word ${k}`);
        assert.ok(Math.abs(ink.right - Math.max(...words[k].map((run) => run.right))) <= tolerance, `${where}: right edge of word ${k}`);
      });
    }
  });
});

test('the underline bar moves leftwards word by word in a right-to-left caption', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    await loadFonts(page, ARABIC, 'arabic', ['Noto Naskh Arabic']);
    const bars = await page.evaluate(({ text, STEP }) => {
      const { caption, draw, inkColumns, near } = window.rtlTest;
      const cap = caption(text, 'arabic');
      return cap.words.map((_, k) => {
        const { ctx, tpl } = draw(cap, STEP * k + STEP / 2, 'underline');
        return inkColumns(ctx, near(tpl.bar.c));
      });
    }, { text: ARABIC, STEP });
    assert.ok(bars.every(Boolean), JSON.stringify(bars));
    for (let k = 1; k < bars.length; k++) {
      assert.ok(bars[k].right < bars[k - 1].left, `bar ${k} lies left of bar ${k - 1}: ${JSON.stringify(bars)}`);
    }
  });
});

test('Hindi words are drawn in real Devanagari letters, not missing-glyph boxes, left to right', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    assert.deepEqual(await loadFonts(page, HINDI, 'hindi', ['Noto Sans Devanagari']), ['Noto Sans Devanagari']);
    const words = await page.evaluate(({ text }) => {
      const { caption, draw, missingBoxWidth } = window.rtlTest;
      const cap = caption(text, 'hindi');
      const { words: placed } = draw(cap, 0.2, 'bold-yellow');
      return placed.map((w) => ({ x: w.x, width: w.width, boxes: missingBoxWidth(cap, 'bold-yellow', Array.from(w.text).length) }));
    }, { text: HINDI });
    assert.equal(words.length, HINDI.split(' ').length);
    for (const word of words) assert.ok(Math.abs(word.width - word.boxes) > 2, JSON.stringify(words));
    for (let k = 1; k < words.length; k++) assert.ok(words[k].x > words[k - 1].x, 'left to right');
  });
});

test('the SRT file keeps right-to-left words in reading order and reads back through ffmpeg', async () => {
  const dir = await mkdtemp(join(tmpdir(), 'sonavela-srt-'));
  try {
    const texts = [ARABIC, URDU, HINDI];
    const captions = texts.map((text, i) => ({
      start: 2 * i, showEnd: 2 * i + 1.5, words: text.split(' ').map((w) => ({ w, d: w })),
    }));
    const written = join(dir, 'captions.srt');
    const readBack = join(dir, 'back.srt');
    await writeFile(written, toSRT(captions), 'utf8');
    execFileSync('ffmpeg', ['-v', 'error', '-y', '-i', written, '-f', 'srt', readBack]);
    const blocks = (await readFile(readBack, 'utf8')).trim().split(/\r?\n\r?\n/);
    assert.deepEqual(blocks.map((block) => block.split(/\r?\n/).slice(2).join(' ')), texts);
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});
