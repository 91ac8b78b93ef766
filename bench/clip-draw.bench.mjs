// Where the drawing time of a video clip frame goes: one 1280×720 H.264 clip drawn onto a
// 1920×1080 canvas from its <video> element (seeked to each frame) and from the VideoFrame the
// export's own decoder gives for the same position, directly and by way of an RGB copy of the
// frame (an ImageBitmap, or the pixels copied out into a 1280×720 canvas), side by side in one
// Chromium run. Each draw is read back (one pixel), so the drawing is really done inside the
// timing; seeking and decoding are timed on their own. The floor: a 1280×720 canvas drawn onto the
// 1920×1080 one. "apart": how far (mean of 0–255 over a patch, median over the frames) each way's
// picture is from the direct VideoFrame draw.
//   node bench/clip-draw.bench.mjs [--frames 60] [--rounds 2]
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from '../tests/browser/support/chromium.js';
import { startSourcePage } from '../tests/browser/support/source-page.js';
import { benchPage } from './bench-page.mjs';
import { numberOption } from './options.mjs';

const FRAMES = numberOption('frames', 60);
const ROUNDS = numberOption('rounds', 2);

const dir = await mkdtemp(join(tmpdir(), 'sonavela-clip-draw-bench-'));
execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'testsrc2=size=1280x720:rate=30', '-t', String(FRAMES / 30 + 1),
  '-pix_fmt', 'yuv420p', '-c:v', 'libx264', '-g', '60', '-movflags', '+faststart', join(dir, 'clip.mp4')]);
const site = await startSourcePage({ filesDir: dir });
const browser = await launchChromium();
try {
  const page = await benchPage(browser);
  await page.goto(site.url);
  const rounds = await page.evaluate(async ({ FRAMES, ROUNDS }) => {
    const [{ loadClip }, { readClipTrack }, { ClipStream }, { seekVideoTo }] = await Promise.all(
      ['/test-support/in-page.js', '/clip-decode/clip-tracks.js', '/clip-decode/clip-stream.js', '/export/export-clips.js'].map((p) => import(p)));
    const el = await loadClip('/files/clip.mp4');
    const { track } = await readClipTrack(el);
    const canvas = Object.assign(document.createElement('canvas'), { width: 1920, height: 1080 });
    const ctx = canvas.getContext('2d');
    const small = Object.assign(document.createElement('canvas'), { width: 1280, height: 720 });
    const smallCtx = small.getContext('2d');
    const pixels = new Uint8ClampedArray(1280 * 720 * 4);
    const ways = {
      element: async () => { await seekVideoTo(el, ways.seconds); return el; },
      frame: (frame) => frame,
      bitmap: (frame) => createImageBitmap(frame),
      copied: async (frame) => {
        await frame.copyTo(pixels, { format: 'RGBA' });
        smallCtx.putImageData(new ImageData(pixels, 1280, 720), 0, 0);
        return small;
      },
      canvas: () => small,
    };
    const patch = () => ctx.getImageData(800, 400, 320, 240).data;
    const apart = (a, b) => a.reduce((sum, v, k) => sum + Math.abs(v - b[k]), 0) / a.length;
    const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
    const results = [];
    for (let r = 0; r < ROUNDS; r++) {
      const round = Object.fromEntries(['element', 'frame', 'bitmap', 'copied', 'canvas'].map((way) => [way, { make: 0, draw: 0, apart: [] }]));
      round.decode = 0;
      const stream = new ClipStream(track);
      for (let i = 0; i < FRAMES; i++) {
        ways.seconds = i / 30;
        let started = performance.now();
        const frame = await stream.frameAt(i / 30);
        round.decode += performance.now() - started;
        let reference = null;
        for (const way of ['frame', 'element', 'bitmap', 'copied', 'canvas']) {
          started = performance.now();
          const source = await ways[way](frame);
          const made = performance.now();
          ctx.drawImage(source, 0, 0, 1920, 1080);
          ctx.getImageData(0, 0, 1, 1);
          round[way].make += made - started;
          round[way].draw += performance.now() - made;
          if (way === 'bitmap') source.close();
          const seen = patch();
          reference ??= seen;
          round[way].apart.push(apart(reference, seen));
        }
      }
      stream.close();
      round.decode /= FRAMES;
      for (const way of ['element', 'frame', 'bitmap', 'copied', 'canvas']) {
        round[way].make /= FRAMES;
        round[way].draw /= FRAMES;
        round[way].apart = median(round[way].apart);
      }
      results.push(round);
    }
    return results;
  }, { FRAMES, ROUNDS });
  const ms = (v) => v.toFixed(2).padStart(7);
  console.log(`a 1280×720 H.264 clip drawn onto 1920×1080, ms per frame, ${FRAMES} frames a round (each draw read back); make: seek, or copy out of the decoded frame`);
  console.log('round  decode   | element: seek  draw  apart | VideoFrame: draw | ImageBitmap: make  draw  apart | RGBA copy: make  draw  apart | 720p canvas: draw');
  rounds.forEach((r, k) => console.log(`${String(k + 1).padEnd(6)} ${ms(r.decode)}  | ${ms(r.element.make)} ${ms(r.element.draw)} ${r.element.apart.toFixed(1).padStart(5)} | ${ms(r.frame.draw)}          | ${ms(r.bitmap.make)} ${ms(r.bitmap.draw)} ${r.bitmap.apart.toFixed(1).padStart(5)}  | ${ms(r.copied.make)} ${ms(r.copied.draw)} ${r.copied.apart.toFixed(1).padStart(5)} | ${ms(r.canvas.draw)}`));
} finally {
  await browser.close();
  await site.stop();
  await rm(dir, { recursive: true, force: true });
}
