// A whole 1920×1080 frame from drawFrame — a still picture with its push-in, darkening, vignette and
// a caption — against the bare floor of the same picture: one drawImage scaled to the frame plus
// one fillRect, measured side by side in one Chromium run. Every frame is read back (one pixel)
// so the drawing is really done inside the timing. Frames are drawn from settings read once, as a
// render does; what that read costs is measured on its own.
//   node bench/frame-draw.bench.mjs [--frames 120] [--rounds 5]
import { launchChromium } from '../tests/browser/support/chromium.js';
import { startSourcePage } from '../tests/browser/support/source-page.js';
import { benchPage } from './bench-page.mjs';
import { numberOption } from './options.mjs';

const FRAMES = numberOption('frames', 120);
const ROUNDS = numberOption('rounds', 5);

const site = await startSourcePage();
const browser = await launchChromium();
try {
  const page = await benchPage(browser);
  await page.goto(site.url);
  const best = await page.evaluate(async ({ FRAMES, ROUNDS }) => {
    const [{ S }, { drawFrame }, { frameSettings }, { ensureFonts }, { DEMO }, { setControl: set, detailedPicture }] = await Promise.all(
      ['/core/state.js', '/render/frame.js', '/render/frame-settings.js', '/captions/ensure-fonts.js', '/captions/demo.js',
        '/test-support/in-page.js'].map((path) => import(path)));
    await ensureFonts();
    const W = 1920;
    const H = 1080;
    // At a typical stock size.
    const picture = detailedPicture(1280, 720);
    set('dimPct', 25);
    set('vignette', true);
    set('kenburns', true);
    S.pool = [{ id: 1, kind: 'image', el: picture, style: 'photo' }];
    S.scenes = [{ start: 0, end: 60, i: 0, itemId: 1, term: 'city' }];
    // The sample caption, shown through the whole range so every frame carries one.
    S.captions = [{ ...DEMO, start: 0, end: 60, showEnd: 60 }];
    // Read once, as a render does.
    const settings = frameSettings({ rendering: true });
    const ctx = Object.assign(document.createElement('canvas'), { width: W, height: H }).getContext('2d');
    const times = Array.from({ length: FRAMES }, (_, i) => (DEMO.words[0].s + (i * 2.5) / FRAMES));

    const run = (draw) => {
      const t0 = performance.now();
      for (let i = 0; i < FRAMES; i++) {
        draw(times[i]);
        ctx.getImageData(0, 0, 1, 1);
      }
      return (performance.now() - t0) / FRAMES;
    };
    const { getVignette } = await import('/render/vignette.js');
    const floor = () => {
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, W, H);
      ctx.drawImage(picture, 0, 0, W, H);
    };
    const dimmed = () => {
      floor();
      ctx.fillStyle = 'rgba(0,0,0,0.25)';
      ctx.fillRect(0, 0, W, H);
    };
    // Where the time goes: the floor, then each whole-frame layer added by hand, then drawFrame.
    const steps = {
      frame: (t) => drawFrame(ctx, t, settings),
      floor,
      dimmed,
      vignetted: () => {
        dimmed();
        ctx.drawImage(getVignette(W, H), 0, 0, W, H);
      },
    };
    const errorsBefore = S.frameErrors;
    const out = {};
    for (const [name, draw] of Object.entries(steps)) {
      run(draw);
      out[name] = Infinity;
    }
    for (let r = 0; r < ROUNDS; r++) {
      for (const [name, draw] of Object.entries(steps)) out[name] = Math.min(out[name], run(draw));
    }
    out.errors = S.frameErrors - errorsBefore;
    // Reading the controls, which frames no longer do for themselves.
    const READS = 2000;
    const r0 = performance.now();
    for (let i = 0; i < READS; i++) frameSettings();
    out.settingsRead = (performance.now() - r0) / READS;
    return out;
  }, { FRAMES, ROUNDS });

  const budget = 1000 / 60;
  console.log(`drawFrame at 1920×1080, still picture + push-in + darkening + vignette + caption, ${FRAMES} frames × best of ${ROUNDS} rounds`);
  console.log(`drawFrame ${best.frame.toFixed(2)} ms/frame · bare drawImage + fillRect ${best.floor.toFixed(2)} ms/frame · ratio ${(best.frame / best.floor).toFixed(2)}×`);
  console.log(`by hand: + darkening ${best.dimmed.toFixed(2)} ms · + vignette ${best.vignetted.toFixed(2)} ms (the rest of drawFrame is the caption and its bookkeeping)`);
  console.log(`reading every frame control into the settings: ${(1000 * best.settingsRead).toFixed(1)} µs, once per render or control change (${((100 * best.settingsRead) / best.frame).toFixed(3)} % of a frame)`);
  console.log(`60 fps frame interval ${budget.toFixed(2)} ms: drawFrame uses ${((100 * best.frame) / budget).toFixed(0)} % of it · drawing errors ${best.errors}`);
} finally {
  await browser.close();
  await site.stop();
}
