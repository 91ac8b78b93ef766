// One redraw of the preview gallery's cards, measured in one Chromium run against the redraw
// period each must fit in: all 15 caption-template cards and all 7 atmosphere cards (16:9, a still
// picture as the one scene, captions) against 125 ms, and the visible moving niche cards against
// 66 ms. Every redraw reads one pixel of each card back, so the drawing is done inside the timing;
// that readback alone (after a bare fill of each card) is measured beside it and taken off, as the
// page itself never reads the cards. As the machine's load moves absolute times, each redraw is also
// given in full-HD preview frames of the same project measured beside it.
// Target: each redraw takes at most half its period.
//   node bench/gallery-draw.bench.mjs [--redraws 20] [--rounds 3]
import { launchChromium } from '../tests/browser/support/chromium.js';
import { startSourcePage } from '../tests/browser/support/source-page.js';
import { benchPage } from './bench-page.mjs';
import { numberOption } from './options.mjs';

const REDRAWS = numberOption('redraws', 20);
const ROUNDS = numberOption('rounds', 3);
const PERIODS = { template: 125, atmos: 125, niche: 66 };

const site = await startSourcePage({});
const browser = await launchChromium();
try {
  const page = await benchPage(browser, { viewport: { width: 1440, height: 920 } });
  await page.goto(site.url);
  await page.waitForFunction(() => document.querySelector('[data-gal]'));
  const best = await page.evaluate(async ({ REDRAWS, ROUNDS }) => {
    const [{ S }, gallery, { GAL }, cards, { ensureFonts }, { setControl, detailedPicture }, { drawFrame }, { frameSettings }] = await Promise.all(
      ['/core/state.js', '/gallery/gallery.js', '/gallery/gallery-state.js', '/gallery/gallery-cards.js', '/captions/ensure-fonts.js',
        '/test-support/in-page.js', '/render/frame.js', '/render/frame-settings.js'].map((path) => import(path)));
    await ensureFonts();
    setControl('aspect', '16:9');
    S.pool = [{ id: 1, kind: 'image', el: detailedPicture(1280, 720, 0), style: 'photo' }];
    S.scenes = [{ start: 0, end: 60, i: 0, itemId: 1 }];
    const text = 'every card shows your own video with its option';
    const words = text.split(' ').map((w, i) => ({ w, d: w, s: 0.3 * i, e: 0.3 * i + 0.3 }));
    S.captions = [{ text, start: 0, end: 2.7, showEnd: 2.7, words }];
    S.scrubT = 1;
    const draws = { template: cards.drawGalleryCards, atmos: cards.drawGalleryCards, niche: cards.drawMotionCards };
    const canvases = (kind) => (kind === 'niche' ? GAL.motion.filter((c) => c.visible) : GAL.cards).map((c) => c.canvas.getContext('2d'));
    const out = {};
    for (const kind of Object.keys(draws)) {
      await gallery.openGallery(kind);
      // The observer reports which moving cards are in view on the next frame.
      await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      clearInterval(GAL.timer);
      const ctxs = canvases(kind);
      const fill = () => ctxs.forEach((ctx) => ctx.fillRect(0, 0, 1, 1));
      const run = (draw) => {
        const t0 = performance.now();
        for (let i = 0; i < REDRAWS; i++) {
          draw();
          for (const ctx of ctxs) ctx.getImageData(0, 0, 1, 1);
        }
        return (performance.now() - t0) / REDRAWS;
      };
      run(draws[kind]);
      let ms = Infinity;
      let readback = Infinity;
      for (let r = 0; r < ROUNDS; r++) {
        ms = Math.min(ms, run(draws[kind]));
        readback = Math.min(readback, run(fill));
      }
      out[kind] = { ms, readback, cards: ctxs.length };
      gallery.closeGallery();
    }
    const full = Object.assign(document.createElement('canvas'), { width: 1920, height: 1080 }).getContext('2d');
    const settings = frameSettings();
    let frame = Infinity;
    for (let r = 0; r <= ROUNDS; r++) {
      const t0 = performance.now();
      for (let i = 0; i < REDRAWS; i++) {
        drawFrame(full, 1, settings);
        full.getImageData(0, 0, 1, 1);
      }
      frame = Math.min(frame, (performance.now() - t0) / REDRAWS);
    }
    out.frame = frame;
    out.errors = S.frameErrors;
    return out;
  }, { REDRAWS, ROUNDS });

  console.log(`Preview gallery, one redraw of every card drawn, best of ${ROUNDS} rounds of ${REDRAWS} redraws (target ≤ 0.50 of the period):`);
  console.log(`one full-HD preview frame of the same project: ${best.frame.toFixed(2)} ms`);
  console.log('                                   redraw   readback   redraw − readback against the period, in full-HD frames');
  for (const [kind, label] of [['template', 'caption templates'], ['atmos', 'atmospheres'], ['niche', 'visible niche cards']]) {
    const { ms, readback, cards } = best[kind];
    const drawn = Math.max(0, ms - readback);
    console.log(`  ${label.padEnd(20)} ${String(cards).padStart(2)} cards ${ms.toFixed(2).padStart(8)} ms ${readback.toFixed(2).padStart(8)} ms   ${(drawn / PERIODS[kind]).toFixed(2)} of ${PERIODS[kind]} ms   ${(drawn / best.frame).toFixed(1)} frames`);
  }
  console.log(`drawing errors ${best.errors}`);
} finally {
  await browser.close();
  await site.stop();
}
