// Grades, colour sliders, retro looks and noise drawn by the page's own drawFrame onto real canvases:
// each grade against the same filter drawn by hand, how each moves the colours of a chart, what
// noise and retro looks touch, and the colour controls of the classic page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();

// window.looksTest: a chart of a grey ramp over a hue sweep, frames drawn with control values, pixel
// statistics and a seeded Math.random.
async function setUp(page) {
  await page.evaluate(async () => {
    const [{ S, ED }, { drawFrame }, { frameSettings }, { setControl: set, plainLooks }, { rng }] = await Promise.all(
      ['/core/state.js', '/render/frame.js', '/render/frame-settings.js', '/test-support/in-page.js', '/looks/rng.js']
        .map((path) => import(path)));
    const W = 320;
    const H = 180;
    // Top half: 16 grey steps from black to white. Bottom half: a hue sweep at full saturation.
    const chart = Object.assign(document.createElement('canvas'), { width: W, height: H });
    const c = chart.getContext('2d');
    for (let i = 0; i < 16; i++) {
      const v = Math.round((i * 255) / 15);
      c.fillStyle = `rgb(${v},${v},${v})`;
      c.fillRect((i * W) / 16, 0, W / 16 + 1, H / 2);
    }
    for (let x = 0; x < W; x++) {
      c.fillStyle = `hsl(${(x * 360) / W} 90% 50%)`;
      c.fillRect(x, H / 2, 1, H / 2);
    }
    const solid = (colour) => {
      const canvas = Object.assign(document.createElement('canvas'), { width: 32, height: 18 });
      const g = canvas.getContext('2d');
      g.fillStyle = colour;
      g.fillRect(0, 0, 32, 18);
      return canvas;
    };
    const defaults = { grade: 'none', ccBright: 100, ccContrast: 100, ccSat: 100, ccWarm: 0, noiseType: 'off', noiseAmt: 40, retro: 'off' };
    // The chart as the only scene, at its first moment (no push-in yet): frame pixels = chart pixels.
    const project = (el = chart) => {
      plainLooks();
      for (const [id, value] of Object.entries(defaults)) set(id, value);
      S.captions = [];
      ED.layers = [];
      S.pool = [{ id: 1, kind: 'image', el, style: 'photo' }];
      S.scenes = [{ start: 0, end: 10, i: 0, itemId: 1 }];
    };
    const frame = (t, controls = {}, size = [W, H]) => {
      for (const [id, value] of Object.entries(controls)) set(id, value);
      const canvas = Object.assign(document.createElement('canvas'), { width: size[0], height: size[1] });
      const ctx = canvas.getContext('2d', { willReadFrequently: true });
      const drawn = drawFrame(ctx, t, frameSettings({ rendering: true }));
      return { ctx, drawn };
    };
    const pixels = (ctx) => ctx.getImageData(0, 0, ctx.canvas.width, ctx.canvas.height).data;
    // The chart drawn by hand through a filter text.
    const byHand = (filter) => {
      const canvas = Object.assign(document.createElement('canvas'), { width: W, height: H });
      const ctx = canvas.getContext('2d', { willReadFrequently: true });
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, W, H);
      ctx.filter = filter;
      ctx.drawImage(chart, 0, 0, W, H);
      return ctx;
    };
    // Mean and 99th percentile of the channel differences.
    const difference = (a, b) => {
      const diffs = [];
      for (let i = 0; i < a.length; i += 4) for (let k = 0; k < 3; k++) diffs.push(Math.abs(a[i + k] - b[i + k]));
      diffs.sort((x, y) => x - y);
      return { mean: diffs.reduce((s, d) => s + d, 0) / diffs.length, p99: diffs[Math.floor(0.99 * (diffs.length - 1))] };
    };
    // Measures of the chart: greys' R − B, mean level, hue sweep's chroma, darkest grey, grey spread.
    const measure = (data) => {
      let redOverBlue = 0;
      let level = 0;
      let chroma = 0;
      const steps = [];
      for (let i = 0; i < 16; i++) {
        const at = (Math.floor(H / 4) * W + Math.floor(((i + 0.5) * W) / 16)) * 4;
        steps.push((data[at] + data[at + 1] + data[at + 2]) / 3);
        redOverBlue += (data[at] - data[at + 2]) / 16;
      }
      for (let i = 0; i < data.length; i += 4) level += (data[i] + data[i + 1] + data[i + 2]) / 3 / (data.length / 4);
      const row = Math.floor((3 * H) / 4) * W * 4;
      for (let x = 0; x < W; x++) {
        const p = row + x * 4;
        chroma += (Math.max(data[p], data[p + 1], data[p + 2]) - Math.min(data[p], data[p + 1], data[p + 2])) / W;
      }
      return { redOverBlue, level, chroma, black: steps[0], spread: steps[15] - steps[0] };
    };
    const seedRandom = (seed) => {
      Math.random = rng(seed);
    };
    window.looksTest = { S, ED, W, H, chart, solid, set, project, frame, pixels, byHand, difference, measure, seedRandom };
  });
}

// Typed here from the look's own description, not imported.
const FILTERS = {
  none: 'none',
  warm: 'sepia(0.25) saturate(1.15) contrast(1.05) brightness(1.02)',
  teal: 'contrast(1.12) saturate(1.3) hue-rotate(-10deg)',
  moody: 'saturate(0.55) contrast(1.12) brightness(0.92)',
  bw: 'grayscale(1) contrast(1.18)',
  sepia: 'sepia(0.85) contrast(1.06)',
  faded: 'contrast(0.84) saturate(0.7) brightness(1.08) sepia(0.18)',
  punchy: 'contrast(1.3) saturate(1.2)',
  vivid: 'saturate(1.45) contrast(1.08)',
  cinematic: 'contrast(1.15) saturate(0.9) sepia(0.12) hue-rotate(-8deg) brightness(0.95)',
  golden: 'sepia(0.4) saturate(1.35) brightness(1.06) hue-rotate(-10deg)',
  // A blue cast first: hue-rotate alone leaves greys grey.
  cool: 'invert(1) sepia(0.25) invert(1) saturate(0.95) hue-rotate(12deg) brightness(1.02) contrast(1.05)',
  dramatic: 'contrast(1.35) saturate(0.85) brightness(0.88)',
  noir: 'grayscale(1) contrast(1.5) brightness(0.9)',
  vintage: 'sepia(0.45) contrast(0.92) saturate(0.85) brightness(1.04)',
  matte: 'contrast(0.82) brightness(1.08) saturate(0.9)',
  pastel: 'saturate(0.7) brightness(1.12) contrast(0.9)',
  emerald: 'hue-rotate(-18deg) saturate(1.2) contrast(1.06)',
  heaven: 'brightness(1.12) contrast(0.92) saturate(1.1) sepia(0.18)',
  cyber: 'hue-rotate(40deg) saturate(1.6) contrast(1.15)',
};

const SLIDERS = [
  [{ ccBright: 50 }, 'brightness(0.50)'], [{ ccBright: 150 }, 'brightness(1.50)'],
  [{ ccContrast: 50 }, 'contrast(0.50)'], [{ ccContrast: 160 }, 'contrast(1.60)'],
  [{ ccSat: 0 }, 'saturate(0.00)'], [{ ccSat: 200 }, 'saturate(2.00)'],
  [{ ccWarm: 100 }, 'sepia(0.450) saturate(1.250)'],
  [{ ccWarm: -100 }, 'invert(1) sepia(0.450) invert(1) hue-rotate(18.0deg) saturate(0.800) brightness(0.970)'],
  [{ grade: 'sepia', ccBright: 120, ccWarm: -40 }, 'sepia(0.85) contrast(1.06) brightness(1.20) invert(1) sepia(0.180) invert(1) hue-rotate(7.2deg) saturate(0.920) brightness(0.988)'],
];

test('every grade and the slider extremes look as their filter text drawn by hand', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const cases = [...Object.entries(FILTERS).map(([grade, filter]) => [{ grade }, filter]), ...SLIDERS];
    assert.equal(Object.keys(FILTERS).length, 20);
    for (const [controls, filter] of cases) {
      const got = await page.evaluate(({ controls, filter }) => {
        const { project, frame, pixels, byHand, difference } = window.looksTest;
        project();
        return difference(pixels(frame(0, controls).ctx), pixels(byHand(filter)));
      }, { controls, filter });
      const label = `${JSON.stringify(controls)}: mean ${got.mean.toFixed(2)}, p99 ${got.p99}`;
      assert.ok(got.mean <= 1.5 && got.p99 <= 12, label);
    }
  });
});

test('the grade list offers all twenty grades by name', async (t) => {
  await suite.open(t, async (page) => {
    const options = await page.$$eval('#grade option', (list) => list.map((o) => [o.value, o.textContent]));
    assert.deepEqual(options.map(([value]) => value).sort(), Object.keys(FILTERS).sort());
    assert.deepEqual(options.slice(8), [
      ['vivid', 'Vivid'], ['cinematic', 'Cinematic'], ['golden', 'Golden hour'], ['cool', 'Cool blue'], ['dramatic', 'Dramatic'],
      ['noir', 'Noir'], ['vintage', 'Vintage'], ['matte', 'Matte'], ['pastel', 'Pastel'], ['emerald', 'Emerald'],
      ['heaven', 'Heavenly glow'], ['cyber', 'Cyber neon'],
    ]);
  });
});

test('grades and sliders move the chart\'s colours the way their names say', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const looks = [...Object.keys(FILTERS).map((grade) => ({ grade })), ...SLIDERS.map(([controls]) => controls), { ccWarm: -50 }];
    const measures = await page.evaluate((looks) => {
      const { project, frame, pixels, measure } = window.looksTest;
      return looks.map((controls) => {
        project();
        return measure(pixels(frame(0, controls).ctx));
      });
    }, looks);
    const of = (controls) => measures[looks.findIndex((l) => JSON.stringify(l) === JSON.stringify(controls))];
    const plain = of({ grade: 'none' });
    // look, measure, test against the plain chart
    const cases = [
      ...['bw', 'noir'].map((grade) => [{ grade }, 'chroma', (v) => v < 2]),
      ...['sepia', 'warm', 'golden', 'vintage', 'heaven'].map((grade) => [{ grade }, 'redOverBlue', (v) => v > plain.redOverBlue + 5]),
      ...['moody', 'dramatic', 'noir'].map((grade) => [{ grade }, 'level', (v) => v < plain.level - 4]),
      ...['punchy', 'teal', 'vivid', 'cyber'].map((grade) => [{ grade }, 'chroma', (v) => v > plain.chroma + 4]),
      ...['faded', 'matte'].map((grade) => [{ grade }, 'black', (v) => v > plain.black + 8]),
      ...['faded', 'matte'].map((grade) => [{ grade }, 'spread', (v) => v < plain.spread - 20]),
      [{ grade: 'cool' }, 'redOverBlue', (v) => v < plain.redOverBlue - 5],
      [{ ccBright: 50 }, 'level', (v) => v < plain.level - 40], [{ ccBright: 150 }, 'level', (v) => v > plain.level + 30],
      [{ ccContrast: 50 }, 'spread', (v) => v < plain.spread - 80], [{ ccContrast: 160 }, 'spread', (v) => v >= plain.spread],
      [{ ccContrast: 160 }, 'black', (v) => v <= plain.black], [{ ccContrast: 160 }, 'chroma', (v) => v > plain.chroma],
      [{ ccSat: 0 }, 'chroma', (v) => v < 2], [{ ccSat: 200 }, 'chroma', (v) => v > plain.chroma + 10],
      [{ ccWarm: 100 }, 'redOverBlue', (v) => v > plain.redOverBlue + 15],
      // Cooler is bluer, and more so the further the slider goes.
      [{ ccWarm: -50 }, 'redOverBlue', (v) => v < plain.redOverBlue - 5],
      [{ ccWarm: -100 }, 'redOverBlue', (v) => v < of({ ccWarm: -50 }).redOverBlue - 3],
    ];
    for (const [controls, key, holds] of cases) {
      assert.ok(holds(of(controls)[key]), `${JSON.stringify(controls)} ${key} ${of(controls)[key].toFixed(1)} (plain ${plain[key].toFixed(1)})`);
    }
  });
});

test('noise at strength 0 changes nothing; noise and retro looks change the footage but not a layer or the caption', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    await page.evaluate(() => document.fonts.ready);
    const looks = [
      [{ noiseType: 'grain', noiseAmt: 0 }, false], [{ noiseType: 'black', noiseAmt: 0 }, false],
      [{ noiseType: 'grain', noiseAmt: 100 }, true], [{ noiseType: 'black', noiseAmt: 60 }, true], [{ noiseType: 'static', noiseAmt: 40 }, true],
      [{ retro: 'vhs' }, true], [{ retro: 'film' }, true], [{ retro: 'crt' }, true], [{ retro: 'glitch' }, true],
    ];
    for (const [controls, changes] of looks) {
      const got = await page.evaluate((controls) => {
        const { S, ED, W, H, chart, solid, project, frame, pixels, difference, seedRandom } = window.looksTest;
        project(chart);
        S.pool.push({ id: 2, kind: 'image', el: solid('#3366cc') });
        // A picture on top in the upper left, a caption at the bottom.
        ED.layers = [{ type: 'media', itemId: 2, shape: 'box', start: 0, end: 10, x: 0.25, y: 0.3, w: 0.3, anIn: 'none', anOut: 'none' }];
        const words = ['KEEP', 'CRISP'].map((w, i) => ({ w, d: w, s: i * 0.5, e: i * 0.5 + 0.5 }));
        S.captions = [{ text: 'KEEP CRISP', words, start: 0, end: 5, showEnd: 5 }];
        const draw = (looks) => {
          seedRandom(7);
          return frame(0.1, looks);
        };
        const plain = draw({});
        const looked = draw(controls);
        const a = pixels(plain.ctx);
        const b = pixels(looked.ctx);
        // The layer's inner part (its edges are softened by the shadow) and the caption's pure white letters.
        let layerChanged = 0;
        for (let y = Math.floor(0.3 * H - 0.07 * H); y < 0.3 * H + 0.07 * H; y++) {
          for (let x = Math.floor(0.14 * W); x < 0.36 * W; x++) {
            const i = (y * W + x) * 4;
            if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) layerChanged++;
          }
        }
        const box = plain.drawn.captionBox;
        let letters = 0;
        let lettersChanged = 0;
        for (let y = Math.max(0, Math.floor(box.y)); y < Math.min(H, box.y + box.h); y++) {
          for (let x = Math.max(0, Math.floor(box.x)); x < Math.min(W, box.x + box.w); x++) {
            const i = (y * W + x) * 4;
            if (a[i] === 255 && a[i + 1] === 255 && a[i + 2] === 255) {
              letters++;
              if (b[i] !== 255 || b[i + 1] !== 255 || b[i + 2] !== 255) lettersChanged++;
            }
          }
        }
        return { footage: difference(a, b).mean, layerChanged, letters, lettersChanged };
      }, controls);
      const label = `${JSON.stringify(controls)}: ${JSON.stringify(got)}`;
      if (changes) assert.ok(got.footage > 1, label);
      else assert.equal(got.footage, 0, label);
      assert.equal(got.layerChanged, 0, label);
      assert.ok(got.letters > 50, label);
      assert.equal(got.lettersChanged, 0, label);
    }
  });
});

test('film scratches stay put within a quarter second and move on with the next', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(async () => {
      const { project, frame, pixels, difference, solid, seedRandom } = window.looksTest;
      const { filmScratches } = await import('/looks/retro-timing.js');
      project(solid('#808080'));
      // Quarters of a second with scratches in them.
      const quarters = Array.from({ length: 40 }, (_, q) => q).filter((q) => filmScratches(q / 4, 320).length > 0);
      const at = (time) => {
        // The same flicker, jitter and dust in every frame, so only the scratches can differ.
        seedRandom(3);
        return pixels(frame(time, { retro: 'film' }).ctx);
      };
      const q = quarters[1];
      return {
        same: difference(at(q / 4), at(q / 4 + 0.24)).mean,
        next: difference(at(q / 4), at(q / 4 + 0.26)).mean,
      };
    });
    assert.equal(got.same, 0);
    assert.ok(got.next > 0, JSON.stringify(got));
  });
});

test('the VHS tracking band is off-screen at the start and tears its rows once it crawls in', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    // time → rows whose black-to-white edge moved, as a share of the height
    const cases = [[0, 0, 0], [3.5, 0.5, 0.56], [6, 0.964, 1], [6.5, 0, 0]];
    for (const [time, from, to] of cases) {
      const got = await page.evaluate((time) => {
        const { W, H, project, frame, pixels } = window.looksTest;
        // Black on the left half, white on the right.
        const halves = Object.assign(document.createElement('canvas'), { width: W, height: H });
        const g = halves.getContext('2d');
        g.fillStyle = '#fff';
        g.fillRect(W / 2, 0, W / 2, H);
        project(halves);
        // A fixed draw: no torn slices (0.7 ≥ 0.6), the band moved right by 0.006 of the width.
        Math.random = () => 0.7;
        const data = pixels(frame(time, { retro: 'vhs' }).ctx);
        const moved = [];
        for (let y = 0; y < H; y++) {
          // From 0.4 of the width on, right of the tape's text.
          let edge = Math.floor(0.4 * W);
          while (edge < W && data[(y * W + edge) * 4 + 1] < 100) edge++;
          if (Math.abs(edge - W / 2) > 1) moved.push(y);
        }
        return moved;
      }, time);
      if (from === to) assert.deepEqual(got, [], `t ${time}`);
      else {
        const H = 180;
        assert.ok(got.length > 0, `t ${time}: no row moved`);
        assert.ok(got[0] >= Math.floor(from * H) - 1 && got.at(-1) <= Math.ceil(to * H), `t ${time}: rows ${got[0]}…${got.at(-1)}`);
      }
    }
  });
});

test('the glitch look bursts for a moment every 2.3 s and stays quiet in between', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(() => {
      const { project, frame, pixels, difference, seedRandom } = window.looksTest;
      project();
      const change = (time) => {
        seedRandom(11);
        const plain = pixels(frame(time, { retro: 'off' }).ctx);
        seedRandom(11);
        return difference(plain, pixels(frame(time, { retro: 'glitch' }).ctx)).mean;
      };
      return { burst: [0.1, 2.4, 4.7].map(change), quiet: [0.5, 1.5, 2.6].map(change) };
    });
    for (const quiet of got.quiet) assert.ok(quiet > 0.2, JSON.stringify(got));
    for (const burst of got.burst) assert.ok(burst > 2 * Math.max(...got.quiet), JSON.stringify(got));
  });
});

test('colour sliders show and keep their values; "Reset colour" puts them back', async (t) => {
  await suite.open(t, async (page) => {
    const labels = () => page.evaluate(() => ['ccBright', 'ccContrast', 'ccSat', 'ccWarm'].map((id) => document.getElementById(`${id}Lbl`).textContent));
    assert.deepEqual(await labels(), ['100', '100', '100', '0']);
    const moves = [['#ccBright', '130'], ['#ccSat', '40'], ['#ccWarm', '-60']];
    for (const [slider, value] of moves) await page.fill(slider, value);
    assert.deepEqual(await labels(), ['130', '100', '40', '-60']);
    const stored = () => page.evaluate(() => ['ccBright', 'ccContrast', 'ccSat', 'ccWarm'].map((id) => localStorage.getItem(`sonavela.${id}`)));
    assert.deepEqual(await stored(), ['130', null, '40', '-60']);
    await page.reload();
    await page.waitForFunction(() => document.getElementById('ccWarmLbl').textContent === '-60');
    assert.deepEqual(await page.evaluate(() => ['ccBright', 'ccSat', 'ccWarm'].map((id) => document.getElementById(id).value)), ['130', '40', '-60']);
    assert.deepEqual(await labels(), ['130', '100', '40', '-60']);
    await page.click('#ccReset');
    assert.deepEqual(await labels(), ['100', '100', '100', '0']);
    assert.deepEqual(await stored(), [null, null, null, null]);
    assert.deepEqual(await page.evaluate(() => ['ccBright', 'ccContrast', 'ccSat', 'ccWarm'].map((id) => document.getElementById(id).value)), ['100', '100', '100', '0']);
  });
});

// The retro looks drawn the straightforward way over a finished frame, with plain canvas calls: a
// full copy of the frame, each colour fringe drawn up from its own quarter-size copy, torn strips
// and the band taken from the full copy, scan lines filled as a pattern, the vignette on top. The
// page reads the frame once at a quarter size and keeps only the torn rows; on textured frames
// both must agree within a mean of 1.5 levels and a 99th percentile of 12.
function straightforwardRetro(ctx, look, t, parts) {
  const { width: W, height: H } = ctx.canvas;
  const canvasOf = (w, h) => Object.assign(document.createElement('canvas'), { width: w, height: h });
  const copy = canvasOf(W, H);
  copy.getContext('2d').drawImage(ctx.canvas, 0, 0);
  const fringe = (colour, dx, alpha) => {
    const small = canvasOf(Math.trunc(W / 4), Math.trunc(H / 4));
    const g = small.getContext('2d');
    g.drawImage(copy, 0, 0, small.width, small.height);
    g.globalCompositeOperation = 'multiply';
    g.fillStyle = colour;
    g.fillRect(0, 0, small.width, small.height);
    ctx.save();
    Object.assign(ctx, { globalCompositeOperation: 'lighter', globalAlpha: alpha });
    ctx.drawImage(small, dx, 0, W, H);
    ctx.restore();
  };
  const fringes = (shift, alpha) => {
    fringe('#ff0000', shift, alpha);
    fringe('#0000ff', -shift, alpha);
  };
  const tear = (count, most, low, high) => {
    for (let i = 0; i < count; i++) {
      const [y, h, dx] = [Math.random() * H, H * (low + Math.random() * (high - low)), (Math.random() * 2 - 1) * most];
      ctx.drawImage(copy, 0, y, W, h, dx, y, W, h);
    }
  };
  const scanlines = (alpha) => {
    const tile = canvasOf(4, 4);
    tile.getContext('2d').fillRect(0, 2, 4, 2);
    ctx.save();
    Object.assign(ctx, { globalAlpha: alpha, fillStyle: ctx.createPattern(tile, 'repeat') });
    ctx.fillRect(0, 0, W, H);
    ctx.restore();
  };
  if (look === 'vhs') {
    fringes(0.0045 * W, 0.32);
    if (Math.random() < 0.6) tear(2, 0.008 * W, 0.003, 0.012);
    const band = parts.vhsBand(t, H);
    ctx.drawImage(copy, 0, band.y, W, band.h, (Math.random() * 2 - 1) * 0.015 * W, band.y, W, band.h);
    // The band's white specks and the tape's text are the same calls in both drawings.
    ctx.save();
    ctx.globalAlpha = 0.14 + 0.1 * Math.random();
    ctx.fillStyle = '#fff';
    for (let i = 0; i < 36; i++) ctx.fillRect(Math.random() * W, band.y + Math.random() * band.h, W * (0.01 + 0.05 * Math.random()), 1 + 2 * Math.random());
    ctx.restore();
    scanlines(0.14);
    parts.tapeText(ctx, W, H, t);
  } else if (look === 'crt') {
    fringes(0.0022 * W, 0.18);
    scanlines(0.26);
    const y = parts.crtBarY(t, H);
    const bar = ctx.createLinearGradient(0, y - 0.08 * H, 0, y + 0.08 * H);
    [[0, 0], [0.5, 0.06], [1, 0]].forEach(([at, a]) => bar.addColorStop(at, `rgba(255,255,255,${a})`));
    ctx.fillStyle = bar;
    ctx.fillRect(0, y - 0.08 * H, W, 0.16 * H);
    ctx.drawImage(parts.getVignette(W, H), 0, 0, W, H);
  } else if (!parts.glitchBurst(t)) {
    fringes(0.002 * W, 0.12);
  } else {
    fringes(W * (0.006 + 0.01 * Math.random()), 0.5);
    tear(7, 0.06 * W, 0.01, 0.06);
    ctx.save();
    ctx.globalCompositeOperation = 'screen';
    for (const colour of ['rgba(0,255,255,0.18)', 'rgba(255,0,120,0.18)', 'rgba(255,255,255,0.12)']) {
      ctx.fillStyle = colour;
      ctx.fillRect(0, Math.random() * H, W, H * (0.005 + 0.03 * Math.random()));
    }
    ctx.restore();
  }
}

test('the retro looks match their straightforward drawing on textured frames', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    await page.evaluate(() => document.fonts.ready);
    const got = await page.evaluate(async (drawSource) => {
      const { project, frame, pixels, difference, seedRandom } = window.looksTest;
      const [{ detailedPicture }, timing, { getVignette }, { tapeText }] = await Promise.all(
        ['/test-support/in-page.js', '/looks/retro-timing.js', '/render/vignette.js', '/render/looks.js'].map((path) => import(path)));
      const straightforward = new Function(`return (${drawSource})`)();
      const parts = { ...timing, getVignette, tapeText };
      const size = [640, 360];
      const rows = [];
      for (const seed of [0, 90]) {
        project(detailedPicture(1280, 720, seed));
        // VHS with its band on screen and with torn strips, CRT, glitch quiet and bursting.
        for (const [look, time] of [['vhs', 3.5], ['vhs', 4.2], ['crt', 2], ['glitch', 1], ['glitch', 0.1]]) {
          for (const draw of [5, 6]) {
            seedRandom(draw);
            // A grade of its own, so the tape look brings no tint of its own to the footage.
            const plain = frame(time, { grade: 'cinematic', retro: 'off' }, size).ctx;
            seedRandom(draw);
            straightforward(plain, look, time, parts);
            seedRandom(draw);
            const page = frame(time, { retro: look }, size).ctx;
            rows.push({ seed, look, time, draw, ...difference(pixels(plain), pixels(page)) });
          }
        }
      }
      return rows;
    }, straightforwardRetro.toString());
    for (const row of got) assert.ok(row.mean <= 1.5 && row.p99 <= 12, JSON.stringify(row));
  });
});
