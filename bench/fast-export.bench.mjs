// Fast export in Chromium against the bare encoder, measured side by side in one run:
//   bare    — the same number of frames of the same size, a still picture pushed in a little more
//             each frame (like the export's pictures), handed straight to the same encoder
//             configuration with the same queue bound;
//   export  — fastExport of still pictures with captions, darkening and vignette, at 1920×1080 and
//             1280×720, 30 fps; target ≥ 85 % of the bare encoder's frames per second;
//   plain   — the same export without captions, darkening and vignette: the loop's own cost;
//   clips   — fastExport of video clips, with where the time goes (__exportPerf);
//   memory  — the page's JS heap while exporting a long range at the default bit rate, against
//             the file size.
// With --look <retro effect or off>, the export runs with grade "cinematic", the four colour sliders
// moved, grain at 100 % and that retro effect.
// Frame rates count the picture stage only, the same way for both: from the first frame handed to
// the encoder to the last (for the export: its first progress report to its "Saving…" stage). The
// export's tail (flushing the encoder, writing the file, the done box) is reported on its own.
// Bare and export runs alternate for several rounds and the best of each counts, as other work on
// the machine slows single runs down.
//   node bench/fast-export.bench.mjs [--seconds 8] [--rounds 2] [--long 60 (0: no memory run)] [--sizes 1080,720] [--look vhs]
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from '../tests/browser/support/chromium.js';
import { startSourcePage } from '../tests/browser/support/source-page.js';
import { numberOption, option } from './options.mjs';

const SECONDS = numberOption('seconds', 8);
const ROUNDS = numberOption('rounds', 2);
const LONG = numberOption('long', 60);
const SIZES = String(option('sizes', '1080,720')).split(',');
const LOOK = option('look', null);
const FPS = 30;

const dir = await mkdtemp(join(tmpdir(), 'sonavela-export-bench-'));
const ffmpeg = (...args) => execFileSync('ffmpeg', ['-v', 'error', '-y', ...args]);
// Voiceovers: a quiet tone is enough, the sound stage is not what is measured.
for (const [name, seconds] of [['voice.wav', SECONDS], ['long.wav', LONG]].filter(([, seconds]) => seconds > 0)) {
  execFileSync('sox', ['-n', '-r', '48000', '-c', '1', join(dir, name), 'synth', String(seconds), 'sine', '220', 'vol', '0.2']);
}
ffmpeg('-f', 'lavfi', '-i', 'testsrc2=size=1920x1080', '-frames:v', '1', join(dir, 'still1.png'));
ffmpeg('-f', 'lavfi', '-i', 'mandelbrot=size=1920x1080', '-frames:v', '1', join(dir, 'still2.png'));
for (const [name, seconds] of [['clip1.mp4', 3], ['clip2.mp4', 5]]) {
  ffmpeg('-f', 'lavfi', '-i', `testsrc2=size=1280x720:rate=30`, '-t', String(seconds), '-pix_fmt', 'yuv420p', '-c:v', 'libx264',
    '-g', '60', '-movflags', '+faststart', join(dir, name));
}

const site = await startSourcePage({ filesDir: dir });
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.goto(site.url);
  const cdp = await page.context().newCDPSession(page);

  const loadVoice = async (name) => {
    await page.setInputFiles('#audioInput', join(dir, name));
    await page.waitForSelector('#audioInfo.ok');
  };

  await page.evaluate(async (LOOK) => {
    const [{ S }, { fastExport, SAVING_STAGE }, { pickVideoCodec }, { ensureFonts }, { setRenderUI }, inPage] = await Promise.all(
      ['/core/state.js', '/export/fast-export.js', '/export/codec-choice.js', '/captions/ensure-fonts.js', '/playback/render-ui.js',
        '/test-support/in-page.js'].map((p) => import(p)));
    const { setControl: set, loadImage: image, loadClip: video } = inPage;
    const stills = await Promise.all(['/files/still1.png', '/files/still2.png'].map(image));
    // Six words a caption, one caption every 2 s.
    const captions = (seconds) => Array.from({ length: Math.ceil(seconds / 2) }, (_, c) => {
      const words = 'Every frame here is drawn and encoded'.split(' ').slice(0, 6)
        .map((w, k) => ({ w, d: w, s: c * 2 + k * 0.3, e: c * 2 + k * 0.3 + 0.3 }));
      return { text: words.map((x) => x.w).join(' '), start: c * 2, end: c * 2 + 1.9, showEnd: c * 2 + 2, words };
    });
    // Scenes of 3 s over the voiceover, cycling through the pool.
    const project = (pool) => {
      S.pool = pool;
      S.scenes = Array.from({ length: Math.ceil(S.duration / 3) }, (_, i) => ({
        start: i * 3, end: Math.min(S.duration, (i + 1) * 3), i, itemId: pool[i % pool.length].id,
      }));
      S.captions = captions(S.duration);
    };
    const stillProject = () => project(stills.map((el, k) => ({ id: k + 1, kind: 'image', el, dur: 0 })));
    const clipProject = async () => project(await Promise.all(['/files/clip1.mp4', '/files/clip2.mp4'].map(async (src, k) => {
      const el = await video(src);
      return { id: k + 1, kind: 'video', el, dur: el.duration };
    })));

    // Frames per second of the picture stage of one export.
    const exportRun = async () => {
      let first = 0;
      let last = 0;
      const t0 = performance.now();
      const result = await fastExport((text) => {
        if (!first && text.startsWith('Exporting')) first = performance.now();
        if (text === SAVING_STAGE) last = performance.now();
      });
      const end = performance.now();
      const perf = { ...window.__exportPerf };
      return { fps: (perf.n - 1) / ((last - first) / 1000), tailSeconds: (end - last) / 1000, wholeSeconds: (end - t0) / 1000, size: result.size, perf };
    };

    // The bare encoder: the same frames count and size, the same configuration, the same queue bound,
    // and the page in its render state as during an export (its decorative animations paused).
    const bare = async (W, H, frames) => {
      setRenderUI(true);
      try {
        return await bareRun(W, H, frames);
      } finally {
        setRenderUI(false);
      }
    };
    const bareRun = async (W, H, frames) => {
      const { cfg } = await pickVideoCodec(W, H, 30, 6e6);
      let failure = null;
      const encoder = new VideoEncoder({ output: () => {}, error: (e) => { failure = e; } });
      encoder.configure({ ...cfg, width: W, height: H });
      const canvas = Object.assign(document.createElement('canvas'), { width: W, height: H });
      const ctx = canvas.getContext('2d');
      const dequeued = () => new Promise((resolve) => encoder.addEventListener('dequeue', resolve, { once: true }));
      let first = 0;
      for (let i = 0; i < frames; i++) {
        const zoom = 1 + (0.14 * (i % 90)) / 90;
        ctx.drawImage(stills[Math.floor(i / 90) % 2], (W - W * zoom) / 2, (H - H * zoom) / 2, W * zoom, H * zoom);
        const frame = new VideoFrame(canvas, { timestamp: Math.round((i * 1e6) / 30), duration: Math.round(1e6 / 30) });
        encoder.encode(frame, { keyFrame: i % 60 === 0 });
        frame.close();
        while (encoder.encodeQueueSize > 6) await dequeued();
        if (i === 0) first = performance.now();
      }
      const last = performance.now();
      await encoder.flush();
      const fps = (frames - 1) / ((last - first) / 1000);
      encoder.close();
      if (failure) throw failure;
      return { fps, codec: `${cfg.codec} / ${cfg.hardwareAcceleration}` };
    };

    // overlays false: no captions, darkening or vignette, to tell drawing cost from loop cost.
    const setRes = (res, overlays = true) => {
      const look = overlays && LOOK
        ? { grade: 'cinematic', ccBright: 108, ccContrast: 112, ccSat: 90, ccWarm: -30, noiseType: 'grain', noiseAmt: 100, retro: LOOK }
        : { grade: 'none', ccBright: 100, ccContrast: 100, ccSat: 100, ccWarm: 0, noiseType: 'off', retro: 'off' };
      for (const [id, value] of Object.entries(look)) set(id, value);
      set('outRes', res);
      set('fps', 30);
      set('renderRange', 'full');
      set('bitrate', 6000);
      set('dimPct', overlays ? 25 : 0);
      set('vignette', overlays);
      if (!overlays) S.captions = [];
    };
    await ensureFonts();
    window.bench = { S, stillProject, clipProject, exportRun, bare, setRes };
  }, LOOK);

  await loadVoice('voice.wav');
  const rows = [];
  for (const res of SIZES) {
    const got = await page.evaluate(async ({ res, ROUNDS }) => {
      const { S, stillProject, exportRun, bare, setRes } = window.bench;
      setRes(res);
      stillProject();
      const canvas = document.getElementById('preview');
      const frames = Math.round(S.duration * 30);
      await bare(canvas.width, canvas.height, 30); // warm-up
      const runs = [];
      for (let r = 0; r < ROUNDS; r++) {
        const exported = await exportRun();
        const raw = await bare(canvas.width, canvas.height, frames);
        setRes(res, false);
        const plain = await exportRun();
        setRes(res);
        stillProject();
        runs.push({ exported, raw, plain });
      }
      const best = (key) => runs.map((run) => run[key]).reduce((a, b) => (b.fps > a.fps ? b : a));
      return {
        W: canvas.width, H: canvas.height, frames, raw: best('raw'), exported: best('exported'), plain: best('plain'),
        pairs: runs.map((run) => run.exported.fps / run.raw.fps),
      };
    }, { res, ROUNDS });
    rows.push(got);
  }
  const clips = await page.evaluate(async () => {
    const { clipProject, exportRun, setRes } = window.bench;
    setRes('1080');
    await clipProject();
    return exportRun();
  });

  // The page's JS heap, sampled through the browser's debugging protocol while the long export runs.
  const memory = async () => {
    await loadVoice('long.wav');
    await page.evaluate(() => {
      window.bench.setRes('1080');
      window.bench.stillProject();
    });
    await cdp.send('HeapProfiler.collectGarbage');
    const before = (await cdp.send('Runtime.getHeapUsage')).usedSize;
    let peak = before;
    let sampling = true;
    const sampler = (async () => {
      while (sampling) {
        peak = Math.max(peak, (await cdp.send('Runtime.getHeapUsage')).usedSize);
        await new Promise((resolve) => setTimeout(resolve, 250));
      }
    })();
    const run = await page.evaluate(() => window.bench.exportRun());
    sampling = false;
    await sampler;
    return { run, before, peak };
  };
  const long = LONG > 0 ? await memory() : null;

  const mb = (bytes) => `${(bytes / 1e6).toFixed(1)} MB`;
  const perFrame = (perf) => ['seek', 'draw', 'enc'].map((k) => `${k} ${(perf[k] / perf.n).toFixed(2)}`).join(', ');
  const pct = (v) => `${(v * 100).toFixed(0)} %`;
  console.log(`fast export against the bare encoder, ${SECONDS} s at ${FPS} fps, best of ${ROUNDS} alternating rounds, encoder ${rows[0]?.raw.codec}`);
  console.log('frame        frames   bare fps  export fps  best/best   each round        plain fps  plain/bare   export per frame (ms)');
  for (const r of rows) {
    console.log(`${`${r.W}×${r.H}`.padEnd(12)} ${String(r.frames).padStart(6)} ${r.raw.fps.toFixed(1).padStart(10)} ${r.exported.fps.toFixed(1).padStart(11)} ${pct(r.exported.fps / r.raw.fps).padStart(10)}   ${r.pairs.map(pct).join(' ').padEnd(16)} ${r.plain.fps.toFixed(1).padStart(9)} ${pct(r.plain.fps / r.raw.fps).padStart(11)}   ${perFrame(r.exported.perf)}`);
  }
  for (const r of rows) {
    const { wholeSeconds, tailSeconds } = r.exported;
    console.log(`${r.W}×${r.H} whole export (checks, sound, pictures, file): ${wholeSeconds.toFixed(2)} s for ${SECONDS} s of video = ${(SECONDS / wholeSeconds).toFixed(1)}× real time; after the last frame ${tailSeconds.toFixed(2)} s`);
  }
  console.log(`plain: the same export without captions, darkening and vignette${LOOK ? ' (and without the look)' : ''}`);
  if (LOOK) console.log(`export with the look: grade cinematic, four sliders, grain 100 %, retro ${LOOK}`);
  console.log('target: export ≥ 85 % of the bare encoder');
  console.log(`video clips, 1920×1080: ${clips.fps.toFixed(1)} fps; per frame (ms): ${perFrame(clips.perf)}; ${clips.perf.codec}`);
  if (long) {
    const growth = long.peak - long.before;
    console.log(`long range, ${LONG} s at 1920×1080, 6000 kbit/s: ${long.run.fps.toFixed(1)} fps, file ${mb(long.run.size)}, JS heap ${mb(long.before)} before, peak ${mb(long.peak)} (+${mb(growth)}, ${pct(growth / long.run.size)} of the file)`);
  }
} finally {
  await browser.close();
  await site.stop();
  await rm(dir, { recursive: true, force: true });
}
