// Transitions between two textured scenes drawn by the page's own drawFrame, against the same
// frames drawn here with plain canvas calls from the table of what each transition does; and the
// moments that matter: the start, the boundary, wipe and circle halves, flash and dip, blurred edges.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();

// Typed here: id → length in seconds.
const LENGTHS = { fade: 0.6, zoom: 0.5, slideL: 0.5, slideU: 0.5, whip: 0.4, flash: 0.5, dipBlack: 0.7, glitch: 0.4, wipe: 0.5, circle: 0.6, blur: 0.6, spin: 0.5 };

// window.trTest: scene A (0–4 s, leaving with the transition) and scene B (4–8 s), frames drawn by
// the page and by hand, and the difference of two frames.
async function setUp(page, size = [960, 540]) {
  await page.evaluate(async ([W, H]) => {
    const [{ S, ED }, { drawFrame }, { frameSettings }, { setControl: set, plainLooks, pixelDifference }, { rng }, { fxGlitch }] = await Promise.all(
      ['/core/state.js', '/render/frame.js', '/render/frame-settings.js', '/test-support/in-page.js', '/looks/rng.js', '/render/looks.js']
        .map((path) => import(path)));
    const texture = (hue, kind) => {
      const canvas = Object.assign(document.createElement('canvas'), { width: W, height: H });
      const g = canvas.getContext('2d');
      const gradient = g.createLinearGradient(0, 0, W, H);
      gradient.addColorStop(0, `hsl(${hue} 80% 60%)`);
      gradient.addColorStop(1, `hsl(${hue + 40} 70% 25%)`);
      g.fillStyle = gradient;
      g.fillRect(0, 0, W, H);
      g.fillStyle = 'rgba(255,255,255,0.55)';
      const step = W / 16;
      for (let y = 0; y < H; y += step) {
        for (let x = (y / step) % 2 ? step : 0; x < W; x += 2 * step) {
          if (kind === 'checks') g.fillRect(x, y, step, step);
          else g.fillRect(x + step / 4, y, step / 3, step);
        }
      }
      return canvas;
    };
    const solid = (colour) => {
      const canvas = Object.assign(document.createElement('canvas'), { width: 16, height: 9 });
      const g = canvas.getContext('2d');
      g.fillStyle = colour;
      g.fillRect(0, 0, 16, 9);
      return canvas;
    };
    const pictures = { A: texture(20, 'checks'), B: texture(200, 'stripes') };
    const project = (tr, A = pictures.A, B = pictures.B) => {
      plainLooks();
      set('crossfade', false);
      S.captions = [];
      ED.layers = [];
      S.pool = [{ id: 1, kind: 'image', el: A }, { id: 2, kind: 'image', el: B }];
      S.scenes = [{ start: 0, end: 4, i: 0, itemId: 1, tr }, { start: 4, end: 8, i: 4, itemId: 2 }];
    };
    const canvas2d = () => Object.assign(document.createElement('canvas'), { width: W, height: H }).getContext('2d', { willReadFrequently: true });
    const seeded = () => {
      Math.random = rng(5);
    };
    const pageFrame = (t) => {
      const ctx = canvas2d();
      seeded();
      drawFrame(ctx, t, frameSettings({ rendering: true }));
      return ctx;
    };
    // Scene A pushes in over its 4 s; B has not started, so it shows at zoom 1.
    const cover = (g, el, zoom) => g.drawImage(el, (W - W * zoom) / 2, (H - H * zoom) / 2, W * zoom, H * zoom);
    const drawA = (t) => (g) => cover(g, S.pool[0].el, 1 + 0.14 * (t / 4));
    const drawB = (g) => cover(g, S.pool[1].el, 1);
    // The scene blurred from a copy whose edges go on past the frame, within the scene's own frame.
    const blurred = (draw, n) => {
      const m = Math.ceil(3 * n) + 2;
      const pad = Object.assign(document.createElement('canvas'), { width: W + 2 * m, height: H + 2 * m });
      const g = pad.getContext('2d');
      g.translate(m, m);
      draw(g);
      g.setTransform(1, 0, 0, 1, 0, 0);
      g.drawImage(pad, m, m, W, 1, m, 0, W, m);
      g.drawImage(pad, m, m + H - 1, W, 1, m, m + H, W, m);
      g.drawImage(pad, m, 0, 1, H + 2 * m, 0, 0, m, H + 2 * m);
      g.drawImage(pad, m + W - 1, 0, 1, H + 2 * m, m + W, 0, m, H + 2 * m);
      // Only the scene's own frame shows: its margin would cover the other scene.
      return (c) => {
        c.beginPath();
        c.rect(0, 0, W, H);
        c.clip();
        c.filter = `blur(${n}px)`;
        c.drawImage(pad, -m, -m);
        c.filter = 'none';
      };
    };
    const place = (ctx, draw, { dx = 0, dy = 0, scale = 1, turn = 0, alpha = 1, blur = 0, clip } = {}) => {
      ctx.save();
      ctx.translate(W / 2 + dx, H / 2 + dy);
      ctx.rotate((turn * Math.PI) / 180);
      ctx.scale(scale, scale);
      ctx.translate(-W / 2, -H / 2);
      if (clip) {
        ctx.beginPath();
        clip(ctx);
        ctx.clip();
      }
      ctx.globalAlpha = alpha;
      (blur > 0 ? blurred(draw, blur) : draw)(ctx);
      ctx.restore();
    };
    const ease = (x) => (x < 0.5 ? 2 * x * x : 1 - (-2 * x + 2) ** 2 / 2);
    const one = (n) => Math.round(n * 10) / 10;
    // The frame by hand: what each transition does to A and B at progress p, time t.
    const handFrame = (id, p, t) => {
      const ctx = canvas2d();
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, W, H);
      const a = drawA(t);
      const e = ease(p);
      const cover = (colour) => {
        ctx.fillStyle = colour;
        ctx.fillRect(0, 0, W, H);
      };
      const q = p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) ** 2;
      const draws = {
        zoom: () => {
          place(ctx, a, { scale: 1 + 0.6 * e, blur: e > 0.2 ? one(e * 0.006 * W) : 0 });
          place(ctx, drawB, { scale: 1.35 - 0.35 * e, alpha: e });
        },
        slideL: () => {
          place(ctx, a, { dx: -e * W });
          place(ctx, drawB, { dx: (1 - e) * W });
        },
        slideU: () => {
          place(ctx, a, { dy: -e * H });
          place(ctx, drawB, { dy: (1 - e) * H });
        },
        whip: () => {
          const blur = one(Math.sin(Math.PI * p) * 0.012 * W);
          place(ctx, a, { dx: -q * W, blur });
          place(ctx, drawB, { dx: (1 - q) * W, blur });
        },
        flash: () => {
          place(ctx, p < 0.5 ? a : drawB);
          cover(`rgba(255,255,255,${(1 - Math.abs(2 * p - 1)).toFixed(3)})`);
        },
        dipBlack: () => {
          place(ctx, p < 0.5 ? a : drawB);
          cover(`rgba(0,0,0,${(1 - Math.abs(2 * p - 1)).toFixed(3)})`);
        },
        glitch: () => {
          place(ctx, p < 0.5 ? a : drawB);
          if (p > 0.15 && p < 0.85) {
            seeded();
            fxGlitch(ctx, W, H, t);
            ctx.globalCompositeOperation = 'screen';
            ctx.globalAlpha = 0.35;
            ctx.fillStyle = 'rgba(255,0,60,1)';
            ctx.fillRect(Math.sin(Math.PI * p) * 0.02 * W, 0, 0.01 * W, H);
          }
        },
        wipe: () => {
          place(ctx, a);
          place(ctx, drawB, { clip: (c) => c.rect(0, 0, e * W, H) });
        },
        circle: () => {
          place(ctx, a);
          place(ctx, drawB, { clip: (c) => c.arc(W / 2, H / 2, (e * Math.hypot(W, H)) / 2, 0, 2 * Math.PI) });
        },
        blur: () => {
          const blur = one(Math.sin(Math.PI * p) * 0.01 * W);
          place(ctx, a, { blur });
          place(ctx, drawB, { blur, alpha: e });
        },
        spin: () => {
          place(ctx, a, { turn: e * 90, scale: 1 + e, alpha: 1 - e });
          place(ctx, drawB, { turn: (e - 1) * 90, scale: 0.5 + 0.5 * e, alpha: e });
        },
        fade: () => {
          place(ctx, a);
          place(ctx, drawB, { alpha: p });
        },
      };
      draws[id]();
      return ctx;
    };
    const alone = (draw) => {
      const ctx = canvas2d();
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, W, H);
      draw(ctx);
      return ctx;
    };
    const pixels = (ctx) => ctx.getImageData(0, 0, W, H).data;
    const pixel = (ctx, x, y) => [...ctx.getImageData(Math.floor(x), Math.floor(y), 1, 1).data.slice(0, 3)];
    window.trTest = { W, H, S, set, solid, project, pageFrame, handFrame, alone, drawA, drawB, pixels, difference: pixelDifference, pixel };
  }, size);
}

test('each transition at a quarter, the middle and three quarters matches its drawing by hand', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    for (const [id, d] of Object.entries(LENGTHS)) {
      const got = await page.evaluate(({ id, d }) => {
        const { project, pageFrame, handFrame, alone, drawA, drawB, pixels, difference } = window.trTest;
        project(id);
        return [0.25, 0.5, 0.75].map((p) => {
          const t = 4 - d + p * d;
          const drawn = pixels(pageFrame(t));
          return {
            p,
            hand: difference(drawn, pixels(handFrame(id, p, t))),
            fromA: difference(drawn, pixels(alone(drawA(t)))).mean,
            fromB: difference(drawn, pixels(alone(drawB))).mean,
          };
        });
      }, { id, d });
      for (const { p, hand, fromA, fromB } of got) {
        assert.ok(hand.mean <= 1.5 && hand.p99 <= 12, `${id} at ${p}: mean ${hand.mean.toFixed(2)}, p99 ${hand.p99}`);
        if (p === 0.5) assert.ok(fromA > 4 && fromB > 4, `${id} at its middle: ${fromA.toFixed(1)} from A, ${fromB.toFixed(1)} from B`);
      }
    }
  });
});

test('a transition starts from the outgoing scene and ends on the incoming one', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page, [480, 270]);
    for (const [id, d] of Object.entries(LENGTHS)) {
      const got = await page.evaluate(({ id, d }) => {
        const { project, pageFrame, alone, drawA, drawB, pixels, difference } = window.trTest;
        project(id);
        const near = (t, draw) => difference(pixels(pageFrame(t)), pixels(alone(draw))).mean;
        const start = 4 - d + 1e-4;
        return { start: near(start, drawA(start)), end: near(4 - 1e-5, drawB), boundary: near(4, drawB) };
      }, { id, d });
      assert.ok(got.start < 1 && got.end < 1 && got.boundary < 0.5, `${id}: ${JSON.stringify(got)}`);
    }
  });
});

test('wipe halves, circle centre and corner, all white flash, all black dip', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page, [480, 270]);
    const got = await page.evaluate(() => {
      const { W, H, project, pageFrame, alone, drawA, drawB, pixel } = window.trTest;
      const at = (id, t, points) => {
        project(id);
        const frame = pageFrame(t);
        return points.map(([x, y]) => ({
          got: pixel(frame, x * W, y * H), a: pixel(alone(drawA(t)), x * W, y * H), b: pixel(alone(drawB), x * W, y * H),
        }));
      };
      const all = (id, t) => {
        project(id);
        const data = pageFrame(t).getImageData(0, 0, W, H).data;
        let lo = 255;
        let hi = 0;
        for (let i = 0; i < data.length; i += 4) for (let k = 0; k < 3; k++) {
          lo = Math.min(lo, data[i + k]);
          hi = Math.max(hi, data[i + k]);
        }
        return [lo, hi];
      };
      return {
        // e = 0.5 at the middle: B on the left half, A on the right.
        wipe: at('wipe', 3.75, [[0.1, 0.5], [0.45, 0.2], [0.55, 0.8], [0.9, 0.5]]),
        circle: at('circle', 3.7, [[0.5, 0.5], [0.02, 0.03], [0.98, 0.97]]),
        flash: all('flash', 3.75),
        dip: all('dipBlack', 3.65),
      };
    });
    const is = (p, want, label) => assert.ok(p.got.every((v, k) => Math.abs(v - want[k]) <= 2), `${label}: ${p.got} vs ${want}`);
    is(got.wipe[0], got.wipe[0].b, 'wipe left');
    is(got.wipe[1], got.wipe[1].b, 'wipe left of the middle');
    is(got.wipe[2], got.wipe[2].a, 'wipe right of the middle');
    is(got.wipe[3], got.wipe[3].a, 'wipe right');
    is(got.circle[0], got.circle[0].b, 'circle centre');
    is(got.circle[1], got.circle[1].a, 'circle corner');
    is(got.circle[2], got.circle[2].a, 'circle other corner');
    assert.deepEqual(got.flash, [255, 255], 'flash at its middle');
    assert.deepEqual(got.dip, [0, 0], 'dip 0.35 s before the boundary');
  });
});

test('blurred scenes stay as bright at the frame edge as in the middle', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    for (const [id, d] of [['blur', 0.6], ['whip', 0.4], ['zoom', 0.5]]) {
      const got = await page.evaluate(({ id, d }) => {
        const { W, H, solid, project, pageFrame, pixel } = window.trTest;
        project(id, solid('#c8c8c8'), solid('#646464'));
        const frame = pageFrame(4 - d / 2);
        const grey = (x, y) => pixel(frame, x, y)[1];
        // Left quarter and right quarter, each at its edges and inside.
        return [0.2, 0.8].map((fx) => ({
          inside: grey(fx * W, H / 2),
          edges: [grey(fx * W, 0), grey(fx * W, H - 1), grey(fx < 0.5 ? 0 : W - 1, H / 2), grey(fx < 0.5 ? 0 : W - 1, 0)],
        }));
      }, { id, d });
      for (const { inside, edges } of got) {
        for (const edge of edges) assert.ok(Math.abs(edge - inside) <= 4, `${id}: edge ${edge}, inside ${inside}`);
      }
    }
  });
});
