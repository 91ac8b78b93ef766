// Fast export in Chromium against the bare encoder and against ffmpeg, measured side by side in one run:
//   bare    — the same number of frames of the same size, a still picture pushed in a little more
//             each frame (like the export's pictures), handed straight to the same encoder
//             configuration with the same queue bound;
//   single  — fastExport of still pictures with captions, darkening and vignette, at 1920×1080 and
//             1280×720, 30 fps, with one encoder; target ≥ 85 % of the bare encoder's frames per second;
//   parallel — the same export in segments side by side, as many as the machine takes; target
//             ≥ 1.15 × single at 1080p;
//   ffmpeg  — ffmpeg with libx264 "veryfast" making the same length and size at the same bit rate
//             from one of the stills (-loop 1, zoompan, vignette, the same caption words as an ASS
//             file with karaoke timing, AAC sound); target: the whole parallel export at least as fast;
//   plain   — the parallel export without captions, darkening and vignette: the loop's own cost;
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
//   node bench/fast-export.bench.mjs [--seconds 20] [--rounds 2] [--long 60 (0: no memory run)] [--sizes 1080,720] [--look vhs]
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from '../tests/browser/support/chromium.js';
import { startSourcePage } from '../tests/browser/support/source-page.js';
import { benchPage } from './bench-page.mjs';
import { numberOption, option } from './options.mjs';

const SECONDS = numberOption('seconds', 20);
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

// The captions as an ASS file for ffmpeg: the same words and times as the page's (six words a
// caption, one caption every 2 s, each word lit for 0.3 s), bold white with a dark outline.
const CAPTION_WORDS = 'Every frame here is drawn and encoded'.split(' ').slice(0, 6);
const assTime = (s) => `${Math.floor(s / 3600)}:${String(Math.floor(s / 60) % 60).padStart(2, '0')}:${(s % 60).toFixed(2).padStart(5, '0')}`;
async function captionFile(W, H) {
  const file = join(dir, `captions-${H}.ass`);
  const lines = Array.from({ length: Math.ceil(SECONDS / 2) }, (_, c) =>
    `Dialogue: 0,${assTime(c * 2)},${assTime(c * 2 + 1.9)},Caption,,0,0,0,,${CAPTION_WORDS.map((w) => `{\\k30}${w}`).join(' ')}`);
  await writeFile(file, ['[Script Info]', 'ScriptType: v4.00+', `PlayResX: ${W}`, `PlayResY: ${H}`, '',
    '[V4+ Styles]',
    'Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding',
    `Style: Caption,DejaVu Sans,${Math.round(H * 0.07)},&H0000FFFF,&H00FFFFFF,&H00000000,&H80000000,1,0,0,0,100,100,0,0,1,${Math.max(2, Math.round(H / 270))},0,2,60,60,${Math.round(H * 0.08)},1`,
    '', '[Events]', 'Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text', ...lines, ''].join('\n'));
  return file;
}

// Seconds ffmpeg takes to make the equivalent video: a slow push-in on the still, vignette, captions.
async function ffmpegRender(W, H) {
  const captions = await captionFile(W, H);
  const frames = SECONDS * FPS;
  const video = `zoompan=z='1+0.14*on/${frames}':x='iw/2-(iw/zoom/2)':y='ih/2-(ih/zoom/2)':d=${frames}:s=${W}x${H}:fps=${FPS},vignette,ass=${captions}`;
  const started = performance.now();
  ffmpeg('-loop', '1', '-framerate', String(FPS), '-i', join(dir, 'still1.png'), '-i', join(dir, 'voice.wav'),
    '-filter_complex', `[0:v]${video}[v]`, '-map', '[v]', '-map', '1:a', '-t', String(SECONDS),
    '-c:v', 'libx264', '-preset', 'veryfast', '-b:v', '6000k', '-pix_fmt', 'yuv420p', '-c:a', 'aac', '-b:a', '192k', join(dir, `ffmpeg-${H}.mp4`));
  return (performance.now() - started) / 1000;
}

const site = await startSourcePage({ filesDir: dir });
const browser = await launchChromium();
try {
  const page = await benchPage(browser);
  await page.goto(site.url);
  const cdp = await page.context().newCDPSession(page);

  const loadVoice = async (name) => {
    await page.setInputFiles('#audioInput', join(dir, name));
    await page.waitForSelector('#audioInfo.ok');
  };

  await page.evaluate(async (LOOK) => {
    const [{ S }, { fastExport, SAVING_STAGE }, { pickVideoCodec }, { ensureFonts }, { setRenderUI }, { segmentSetting }, inPage] = await Promise.all(
      ['/core/state.js', '/export/fast-export.js', '/export/codec-choice.js', '/captions/ensure-fonts.js', '/playback/render-ui.js',
        '/export/export-segments.js', '/test-support/in-page.js'].map((p) => import(p)));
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

    // Frames per second of the picture stage of one export; segments: how many side by side (null:
    // as many as the machine takes).
    const exportRun = async (segments = null) => {
      segmentSetting.count = segments;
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
        const single = await exportRun(1);
        const parallel = await exportRun(null);
        const raw = await bare(canvas.width, canvas.height, frames);
        setRes(res, false);
        const plain = await exportRun(null);
        setRes(res);
        stillProject();
        runs.push({ single, parallel, raw, plain });
      }
      const best = (key) => runs.map((run) => run[key]).reduce((a, b) => (b.fps > a.fps ? b : a));
      return {
        W: canvas.width, H: canvas.height, frames, raw: best('raw'), single: best('single'), parallel: best('parallel'), plain: best('plain'),
        pairs: runs.map((run) => run.parallel.fps / run.single.fps),
      };
    }, { res, ROUNDS });
    const ffmpegSeconds = [];
    for (let r = 0; r < ROUNDS; r++) ffmpegSeconds.push(await ffmpegRender(got.W, got.H));
    rows.push({ ...got, ffmpegSeconds: Math.min(...ffmpegSeconds) });
  }
  const clips = await page.evaluate(async () => {
    const { clipProject, exportRun, setRes } = window.bench;
    setRes('1080');
    await clipProject();
    return exportRun();
  });
  const bare1080 = rows.find((r) => r.H === 1080)?.raw;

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
  const ratio = (v) => `${v.toFixed(2)}×`;
  console.log(`fast export against the bare encoder and ffmpeg, ${SECONDS} s at ${FPS} fps, best of ${ROUNDS} rounds, encoder ${rows[0]?.raw.codec}, ${rows[0]?.parallel.perf.segments} segments side by side`);
  console.log('frame        frames   bare fps  single fps  parallel fps  single/bare  parallel/bare  parallel/single (each round)  plain/bare   parallel per frame (ms)');
  for (const r of rows) {
    const rounds = `${ratio(r.parallel.fps / r.single.fps)} (${r.pairs.map(ratio).join(' ')})`;
    console.log(`${`${r.W}×${r.H}`.padEnd(12)} ${String(r.frames).padStart(6)} ${r.raw.fps.toFixed(1).padStart(10)} ${r.single.fps.toFixed(1).padStart(11)} ${r.parallel.fps.toFixed(1).padStart(13)} ${pct(r.single.fps / r.raw.fps).padStart(12)} ${pct(r.parallel.fps / r.raw.fps).padStart(14)}   ${rounds.padEnd(28)} ${pct(r.plain.fps / r.raw.fps).padStart(10)}   ${perFrame(r.parallel.perf)}`);
  }
  console.log('whole exports (checks, sound, pictures, file) against ffmpeg libx264 veryfast making the same video:');
  for (const r of rows) {
    const { single, parallel, ffmpegSeconds } = r;
    console.log(`${`${r.W}×${r.H}`.padEnd(12)} ffmpeg ${ffmpegSeconds.toFixed(2)} s, single ${single.wholeSeconds.toFixed(2)} s, parallel ${parallel.wholeSeconds.toFixed(2)} s: ffmpeg/parallel ${ratio(ffmpegSeconds / parallel.wholeSeconds)}, ffmpeg/single ${ratio(ffmpegSeconds / single.wholeSeconds)}; parallel after the last frame ${parallel.tailSeconds.toFixed(2)} s`);
  }
  console.log(`plain: the parallel export without captions, darkening and vignette${LOOK ? ' (and without the look)' : ''}`);
  if (LOOK) console.log(`export with the look: grade cinematic, four sliders, grain 100 %, retro ${LOOK}`);
  console.log('targets: single ≥ 85 % of the bare encoder; parallel/single ≥ 1.15× at 1080p; ffmpeg/parallel ≥ 1.00× at both sizes');
  console.log(`video clips, 1920×1080: ${clips.fps.toFixed(1)} fps${bare1080 ? ` = ${pct(clips.fps / bare1080.fps)} of the bare encoder (target ≥ 85 %)` : ''}; per frame (ms): ${perFrame(clips.perf)}; ${clips.perf.codec}`);
  if (long) {
    const growth = long.peak - long.before;
    console.log(`long range, ${LONG} s at 1920×1080, 6000 kbit/s: ${long.run.fps.toFixed(1)} fps, file ${mb(long.run.size)}, JS heap ${mb(long.before)} before, peak ${mb(long.peak)} (+${mb(growth)}, ${pct(growth / long.run.size)} of the file)`);
  }
} finally {
  await browser.close();
  await site.stop();
  await rm(dir, { recursive: true, force: true });
}
