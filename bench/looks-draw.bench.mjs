// drawFrame at 1920×1080 with looks, against the plain drawFrame of the frame benchmark's project
// (a still picture with push-in, darkening, vignette and a caption), measured side by side in one
// Chromium run. Every frame is read back (one pixel) so the drawing is done inside the timing.
//   (a) grade "cinematic", all four colour sliders moved, grain at 100 %, a title, a wave and a
//       "cta" sticker layer, with each retro effect in turn (and none);
//   (b) the same with no retro effect at the middle of each transition between two still scenes;
//   clips: (a) without retro over a video clip, whose frames cannot be graded once and kept.
// The sticker layer draws whatever the page's sticker module draws on the branch measured.
//   node bench/looks-draw.bench.mjs [--frames 60] [--rounds 3]
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { launchChromium } from '../tests/browser/support/chromium.js';
import { startSourcePage } from '../tests/browser/support/source-page.js';
import { makeVoiceFixtures } from '../tests/browser/support/voice-fixtures.js';
import { benchPage } from './bench-page.mjs';
import { numberOption } from './options.mjs';

const FRAMES = numberOption('frames', 60);
const ROUNDS = numberOption('rounds', 3);

const voice = await makeVoiceFixtures();
execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'testsrc2=size=1280x720:rate=30', '-t', '4', '-pix_fmt', 'yuv420p',
  '-c:v', 'libx264', join(voice.dir, 'clip.mp4')]);
const site = await startSourcePage({ filesDir: voice.dir });
const browser = await launchChromium();
try {
  const page = await benchPage(browser);
  await page.goto(site.url);
  const best = await page.evaluate(async ({ FRAMES, ROUNDS }) => {
    const [{ S, ED }, { drawFrame }, { frameSettings }, { ensureFonts }, { DEMO }, { setControl: set, loadClip, detailedPicture }, { loadAudio }, { TRANSITIONS }] = await Promise.all(
      ['/core/state.js', '/render/frame.js', '/render/frame-settings.js', '/captions/ensure-fonts.js', '/captions/demo.js',
        '/test-support/in-page.js', '/voice/load-audio.js', '/transitions/table.js'].map((path) => import(path)));
    await ensureFonts();
    await loadAudio(new File([await (await fetch('/files/speech.wav')).arrayBuffer()], 'speech.wav'));
    const W = 1920;
    const H = 1080;
    // The frame benchmark's project.
    set('dimPct', 25);
    set('vignette', true);
    set('kenburns', true);
    set('crossfade', true);
    const clip = await loadClip('/files/clip.mp4');
    S.pool = [{ id: 1, kind: 'image', el: detailedPicture(1280, 720, 0), style: 'photo' }, { id: 2, kind: 'image', el: detailedPicture(1280, 720, 120), style: 'photo' },
      { id: 3, kind: 'video', el: clip, dur: clip.duration }];
    S.captions = [{ ...DEMO, start: 0, end: 60, showEnd: 60 }];
    const ctx = Object.assign(document.createElement('canvas'), { width: W, height: H }).getContext('2d');
    const loudest = S.env.indexOf(Math.max(...S.env)) * S.frameSec;
    const from = Math.max(0, loudest - 1.25);
    const times = Array.from({ length: FRAMES }, (_, i) => from + (i * 2.5) / FRAMES);
    const LAYERS = [
      { type: 'text', name: 'Title', text: 'The big idea', style: 'title', start: 0, end: 60, anIn: 'none', anOut: 'none', x: 0.5, y: 0.2, w: 0.5 },
      { type: 'wave', style: 'bars', start: 0, end: 60, x: 0.5, y: 0.85, w: 0.6, anIn: 'none' },
      { type: 'sticker', kind: 'cta', name: 'Subscribe', start: 0, end: 60, x: 0.85, y: 0.12, w: 0.22, anIn: 'none' },
    ];
    const LOOK = { grade: 'cinematic', ccBright: 108, ccContrast: 112, ccSat: 90, ccWarm: -30, noiseType: 'grain', noiseAmt: 100 };
    const PLAIN = { grade: 'none', ccBright: 100, ccContrast: 100, ccSat: 100, ccWarm: 0, noiseType: 'off', retro: 'off' };
    const oneScene = (itemId) => [{ start: 0, end: 60, i: 0, itemId }];
    // Two still scenes; frames at the middle of the transition from the first into the second.
    const transition = (row) => {
      const boundary = 30;
      return {
        scenes: [{ start: 0, end: boundary, i: 0, itemId: 1, tr: row.id }, { start: boundary, end: 60, i: 1, itemId: 2 }],
        times: Array.from({ length: FRAMES }, () => boundary - row.d / 2),
      };
    };
    const cases = {
      plain: { controls: PLAIN, layers: [], scenes: oneScene(1) },
      ...Object.fromEntries(['off', 'vhs', 'film', 'crt', 'glitch'].map((retro) => [`a ${retro}`, { controls: { ...LOOK, retro }, layers: LAYERS, scenes: oneScene(1) }])),
      ...Object.fromEntries(TRANSITIONS.filter((row) => row.d > 0).map((row) => [`b ${row.id}`, { controls: { ...LOOK, retro: 'off' }, layers: LAYERS, ...transition(row) }])),
      'clip plain': { controls: PLAIN, layers: [], scenes: oneScene(3) },
      'clip a': { controls: { ...LOOK, retro: 'off' }, layers: LAYERS, scenes: oneScene(3) },
    };
    const run = ({ controls, layers, scenes, times: at = times }) => {
      for (const [id, value] of Object.entries(controls)) set(id, value);
      ED.layers = layers;
      S.scenes = scenes;
      const settings = frameSettings({ rendering: true });
      const t0 = performance.now();
      for (let i = 0; i < FRAMES; i++) {
        drawFrame(ctx, at[i], settings);
        ctx.getImageData(0, 0, 1, 1);
      }
      return (performance.now() - t0) / FRAMES;
    };
    const errorsBefore = S.frameErrors;
    const out = {};
    for (const [name, c] of Object.entries(cases)) {
      run(c);
      out[name] = Infinity;
    }
    for (let r = 0; r < ROUNDS; r++) {
      for (const [name, c] of Object.entries(cases)) out[name] = Math.min(out[name], run(c));
    }
    out.errors = S.frameErrors - errorsBefore;
    return out;
  }, { FRAMES, ROUNDS });

  const row = (name, base) => `${name.padEnd(14)} ${best[name].toFixed(2).padStart(8)} ms  ${(best[name] / best[base]).toFixed(2).padStart(6)}×`;
  console.log(`drawFrame at 1920×1080 with looks, ${FRAMES} frames × best of ${ROUNDS} rounds; ratios against the plain frame (${best.plain.toFixed(2)} ms)`);
  console.log('(a) grade cinematic + four sliders + grain 100 % + title, wave and cta sticker, by retro effect (target ≤ 6×):');
  for (const name of Object.keys(best).filter((k) => k.startsWith('a '))) console.log(`  ${row(name, 'plain')}`);
  console.log('(b) the same look without retro, at the middle of each transition between two still scenes (target ≤ 9×):');
  for (const name of Object.keys(best).filter((k) => k.startsWith('b '))) console.log(`  ${row(name, 'plain')}`);
  console.log('video clip scene:');
  console.log(`  ${row('clip plain', 'plain')}`);
  console.log(`  ${row('clip a', 'plain')}   (${(best['clip a'] / best['clip plain']).toFixed(2)}× the plain clip frame)`);
  console.log(`drawing errors ${best.errors}`);
} finally {
  await browser.close();
  await site.stop();
  await voice.remove();
}
