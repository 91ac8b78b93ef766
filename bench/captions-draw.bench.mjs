// Caption drawing per 1920×1080 frame in Chromium with a warm layout cache, against drawing the
// same words at the same places without any layout, measured side by side in one run:
//   paint — the same words with the template's own box, bar, outline, shadow, glow, opacity
//           and pop scale, at places worked out before the timing;
//   text  — a bare fillText of each word.
// The planning column is the layout look-up and placing alone, per frame.
// Every frame is read back (one pixel) so the drawing is really done inside the timing.
//   node bench/captions-draw.bench.mjs [--frames 60] [--rounds 5]
import { launchChromium } from '../tests/browser/support/chromium.js';
import { startSourcePage } from '../tests/browser/support/source-page.js';
import { benchPage } from './bench-page.mjs';
import { numberOption } from './options.mjs';

const FRAMES = numberOption('frames', 60);
const ROUNDS = numberOption('rounds', 5);

const site = await startSourcePage();
const browser = await launchChromium();
try {
  const page = await benchPage(browser);
  await page.goto(site.url);
  const rows = await page.evaluate(async ({ FRAMES, ROUNDS }) => {
    const [{ S }, { drawCaption }, { planCaption, placeWords }, { frameSettings }, { TEMPLATES }, { DEMO }, layout, place] =
      await Promise.all(['/core/state.js', '/captions/draw.js', '/captions/plan.js', '/render/frame-settings.js',
        '/captions/templates.js', '/captions/demo.js', '/captions/layout.js', '/captions/placement.js'].map((path) => import(path)));
    const W = 1920;
    const H = 1080;
    const band = { x0: 0.07 * W, x1: 0.93 * W };
    const ctx = Object.assign(document.createElement('canvas'), { width: W, height: H }).getContext('2d');
    const select = document.getElementById('template');
    // The active word walks through the caption as the frames go by.
    const times = Array.from({ length: FRAMES }, (_, i) => 0.05 + (2.8 * i) / FRAMES);

    const frame = (paint) => {
      const t0 = performance.now();
      for (let i = 0; i < FRAMES; i++) {
        ctx.fillStyle = '#000';
        ctx.fillRect(0, 0, W, H);
        paint(i);
        ctx.getImageData(0, 0, 1, 1);
      }
      return (performance.now() - t0) / FRAMES;
    };

    const shadowOn = (s, px) => {
      ctx.shadowColor = s.c;
      ctx.shadowBlur = s.b * px;
      ctx.shadowOffsetX = s.x * px;
      ctx.shadowOffsetY = s.y * px;
    };
    const shadowOff = () => {
      ctx.shadowColor = 'rgba(0,0,0,0)';
      ctx.shadowBlur = 0;
      ctx.shadowOffsetX = 0;
      ctx.shadowOffsetY = 0;
    };

    const results = [];
    for (const id of TEMPLATES.map((x) => x.id)) {
      select.value = id;
      select.dispatchEvent(new Event('change'));
      S.layoutCache.clear();
      const tpl = frameSettings().caption.template;
      // Where every word goes in every frame, worked out once, outside the timing.
      const plans = times.map((t) => {
        const plan = planCaption(ctx, DEMO, t, W, H, band, tpl, S.layoutCache);
        return { plan, words: placeWords(plan, DEMO, t) };
      });
      const px = plans[0].plan.px;
      const font = () => {
        layout.setCaptionFont(ctx, tpl, px);
        ctx.textBaseline = 'middle';
        ctx.lineJoin = 'round';
      };

      const cached = () => frame((i) => drawCaption(ctx, DEMO, times[i], W, H, band, tpl));
      const paint = () => frame((i) => {
        const { plan, words } = plans[i];
        font();
        if (tpl.box) {
          const r = place.boxRect(tpl.box, px, plan.cx, plan.layout.widest, plan.top, plan.blockH);
          ctx.fillStyle = tpl.box.c;
          ctx.beginPath();
          ctx.roundRect(r.x, r.y, r.w, r.h, r.r);
          ctx.fill();
        }
        for (const w of words) {
          ctx.globalAlpha = w.la;
          ctx.setTransform(plan.scale, 0, 0, plan.scale, (1 - plan.scale) * (w.x + w.width / 2), (1 - plan.scale) * w.y);
          if (w.active && tpl.bar) {
            const r = place.barRect(tpl.bar, px, w.x, w.y, w.width);
            ctx.fillStyle = tpl.bar.c;
            ctx.fillRect(r.x, r.y, r.w, r.h);
          }
          if (tpl.glow || tpl.stroke) {
            if (tpl.glow) shadowOn({ c: tpl.glow, b: 0.35, x: 0, y: 0 }, px);
            else if (tpl.shadow) shadowOn(tpl.shadow, px);
            ctx.strokeStyle = tpl.stroke;
            ctx.lineWidth = 2 * tpl.strokeW * px;
            ctx.strokeText(w.text, w.x, w.y);
            if (tpl.glow) ctx.strokeText(w.text, w.x, w.y);
            shadowOff();
          } else if (tpl.shadow) {
            shadowOn(tpl.shadow, px);
          }
          ctx.fillStyle = w.active ? tpl.active : tpl.fill;
          ctx.fillText(w.text, w.x, w.y);
          shadowOff();
        }
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
      });
      // The layout look-up and placing alone, without any drawing.
      const planning = () => {
        const t0 = performance.now();
        for (let i = 0; i < FRAMES; i++) placeWords(planCaption(ctx, DEMO, times[i], W, H, band, tpl, S.layoutCache), DEMO, times[i]);
        return (performance.now() - t0) / FRAMES;
      };
      const text = () => frame((i) => {
        font();
        ctx.fillStyle = '#fff';
        for (const w of plans[i].words) ctx.fillText(w.text, w.x, w.y);
      });

      cached(); paint(); text();
      const best = { cached: Infinity, paint: Infinity, text: Infinity, plan: Infinity };
      for (let r = 0; r < ROUNDS; r++) {
        best.cached = Math.min(best.cached, cached());
        best.paint = Math.min(best.paint, paint());
        best.text = Math.min(best.text, text());
        best.plan = Math.min(best.plan, planning());
      }
      results.push({ id, ...best, cacheSize: S.layoutCache.size });
    }
    return results;
  }, { FRAMES, ROUNDS });

  const ms = (v) => `${v.toFixed(3)} ms`.padStart(10);
  console.log(`captions at 1920×1080, sample caption, ${FRAMES} frames × best of ${ROUNDS} rounds; target: drawCaption ≤ 1.5 × paint`);
  console.log('template        drawCaption      paint       text   ×paint   ×text  layouts   planning');
  for (const r of rows) {
    console.log(`${r.id.padEnd(13)} ${ms(r.cached)} ${ms(r.paint)} ${ms(r.text)}   ${(r.cached / r.paint).toFixed(2).padStart(5)}  ${(r.cached / r.text).toFixed(2).padStart(5)}  ${String(r.cacheSize).padStart(6)} ${ms(r.plan)}`);
  }
  const ratios = rows.map((r) => r.cached / r.paint).sort((a, b) => a - b);
  console.log(`drawCaption / paint: median ${ratios[ratios.length >> 1].toFixed(2)}, worst ${ratios.at(-1).toFixed(2)}`);
} finally {
  await browser.close();
  await site.stop();
}
