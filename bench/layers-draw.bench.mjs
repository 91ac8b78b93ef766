// drawFrame at 1920×1080 with layers on top — a title popping in, a bars wave over a real spoken
// voice, a circle presenter and a rounded picture — against the plain drawFrame of the frame
// benchmark's project (a still picture with push-in, darkening, vignette and a caption), measured
// side by side in one Chromium run, with each layer alone as well. Every frame is read back (one
// pixel) so the drawing is done inside the timing. Also counts how often the title's text is
// rendered over 10 s of frames.
//   node bench/layers-draw.bench.mjs [--frames 120] [--rounds 5]
import { launchChromium } from '../tests/browser/support/chromium.js';
import { startSourcePage } from '../tests/browser/support/source-page.js';
import { makeVoiceFixtures } from '../tests/browser/support/voice-fixtures.js';
import { benchPage } from './bench-page.mjs';
import { numberOption } from './options.mjs';

const FRAMES = numberOption('frames', 120);
const ROUNDS = numberOption('rounds', 5);

const voice = await makeVoiceFixtures();
const site = await startSourcePage({ filesDir: voice.dir });
const browser = await launchChromium();
try {
  const page = await benchPage(browser);
  await page.goto(site.url);
  const best = await page.evaluate(async ({ FRAMES, ROUNDS }) => {
    const [{ S, ED }, { drawFrame }, { frameSettings }, { ensureFonts }, { DEMO }, { setControl: set, detailedPicture }, { loadAudio }] = await Promise.all(
      ['/core/state.js', '/render/frame.js', '/render/frame-settings.js', '/captions/ensure-fonts.js', '/captions/demo.js',
        '/test-support/in-page.js', '/voice/load-audio.js'].map((path) => import(path)));
    await ensureFonts();
    await loadAudio(new File([await (await fetch('/files/speech.wav')).arrayBuffer()], 'speech.wav'));
    const W = 1920;
    const H = 1080;
    // The frame benchmark's project.
    const picture = detailedPicture(1280, 720, 0);
    set('dimPct', 25);
    set('vignette', true);
    set('kenburns', true);
    S.pool = [{ id: 1, kind: 'image', el: picture, style: 'photo' }, { id: 2, kind: 'image', el: detailedPicture(1280, 720, 90) }];
    S.scenes = [{ start: 0, end: 60, i: 0, itemId: 1, term: 'city' }];
    S.captions = [{ ...DEMO, start: 0, end: 60, showEnd: 60 }];
    S.presenter = { img: detailedPicture(900, 1200, 180), trimmed: null };
    const settings = frameSettings({ rendering: true });
    const ctx = Object.assign(document.createElement('canvas'), { width: W, height: H }).getContext('2d');
    // Over the loudest 2.5 s of the voice, so the wave moves.
    const loudest = S.env.indexOf(Math.max(...S.env)) * S.frameSec;
    const from = Math.max(0, loudest - 1.25);
    const times = Array.from({ length: FRAMES }, (_, i) => from + (i * 2.5) / FRAMES);
    const LAYERS = {
      title: { type: 'text', name: 'Title', text: 'The big idea', style: 'title', start: from, end: from + 10, anIn: 'pop', anOut: 'fade', x: 0.5, y: 0.2, w: 0.5 },
      wave: { type: 'wave', style: 'bars', start: 0, end: 60, x: 0.5, y: 0.85, w: 0.6, anIn: 'none' },
      presenter: { type: 'presenter', shape: 'circle', start: 0, end: 60, x: 0.82, y: 0.6, w: 0.25, anIn: 'none' },
      picture: { type: 'media', itemId: 2, shape: 'rounded', start: 0, end: 60, x: 0.25, y: 0.45, w: 0.3, anIn: 'none' },
    };
    const run = () => {
      const t0 = performance.now();
      for (let i = 0; i < FRAMES; i++) {
        drawFrame(ctx, times[i], settings);
        ctx.getImageData(0, 0, 1, 1);
      }
      return (performance.now() - t0) / FRAMES;
    };
    const steps = {
      plain: [],
      ...Object.fromEntries(Object.entries(LAYERS).map(([name, L]) => [name, [L]])),
      all: [LAYERS.picture, LAYERS.presenter, LAYERS.wave, LAYERS.title],
    };
    const errorsBefore = S.frameErrors;
    const out = {};
    for (const [name, layers] of Object.entries(steps)) {
      ED.layers = layers;
      run();
      out[name] = Infinity;
    }
    for (let r = 0; r < ROUNDS; r++) {
      for (const [name, layers] of Object.entries(steps)) {
        ED.layers = layers;
        out[name] = Math.min(out[name], run());
      }
    }
    out.errors = S.frameErrors - errorsBefore;
    // 10 s at 30 frames a second, from before the title comes on to after it has gone.
    const title = { ...LAYERS.title, start: 1, end: 9 };
    ED.layers = [title];
    const canvases = new Set();
    for (let i = 0; i < 300; i++) {
      drawFrame(ctx, i / 30, settings);
      if (title._c) canvases.add(title._c);
    }
    out.textRenders = canvases.size;
    out.textScale = title._c.scale;
    return out;
  }, { FRAMES, ROUNDS });

  const ms = (name) => `${best[name].toFixed(2)} ms`;
  console.log(`drawFrame at 1920×1080 with layers, ${FRAMES} frames × best of ${ROUNDS} rounds`);
  console.log(`plain drawFrame ${ms('plain')} · with title + wave + presenter + picture ${ms('all')} · ratio ${(best.all / best.plain).toFixed(2)}×`);
  for (const name of ['title', 'wave', 'presenter', 'picture']) {
    console.log(`  plain + ${name} alone: ${ms(name)} (+${(best[name] - best.plain).toFixed(2)} ms, ${(best[name] / best.plain).toFixed(2)}×)`);
  }
  console.log(`title text rendered ${best.textRenders} time(s) over 10 s at 30 fps (scale ${best.textScale}) · drawing errors ${best.errors}`);
} finally {
  await browser.close();
  await site.stop();
  await voice.remove();
}
