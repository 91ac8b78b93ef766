// Where the drawing time of a video clip frame goes: one 1280×720 H.264 clip drawn onto a
// 1920×1080 canvas from its <video> element (seeked to each frame) and from the VideoFrame the
// export's own decoder gives for the same position, side by side in one Chromium run. Each draw is
// read back (one pixel), so the drawing is really done inside the timing; seeking and decoding are
// timed on their own. Also the floor: a 1920×1080 canvas copied onto another; and how far apart
// (mean of 0–255 over a patch) the two draws of each frame are, to show they are the same picture.
//   node bench/clip-draw.bench.mjs [--frames 90] [--rounds 3]
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from '../tests/browser/support/chromium.js';
import { classicPage } from '../tests/browser/support/page.js';
import { startSourcePage } from '../tests/browser/support/source-page.js';
import { numberOption } from './options.mjs';

const FRAMES = numberOption('frames', 90);
const ROUNDS = numberOption('rounds', 3);

const dir = await mkdtemp(join(tmpdir(), 'sonavela-clip-draw-bench-'));
execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'testsrc2=size=1280x720:rate=30', '-t', String(FRAMES / 30 + 1),
  '-pix_fmt', 'yuv420p', '-c:v', 'libx264', '-g', '60', '-movflags', '+faststart', join(dir, 'clip.mp4')]);
const site = await startSourcePage({ filesDir: dir });
const browser = await launchChromium();
try {
  const page = await classicPage(browser);
  await page.goto(site.url);
  const rounds = await page.evaluate(async ({ FRAMES, ROUNDS }) => {
    const [{ loadClip }, { readClipTrack }, { ClipStream }, { seekVideoTo }] = await Promise.all(
      ['/test-support/in-page.js', '/clip-decode/clip-tracks.js', '/clip-decode/clip-stream.js', '/export/export-clips.js'].map((p) => import(p)));
    const el = await loadClip('/files/clip.mp4');
    const { track } = await readClipTrack(el);
    const canvas = Object.assign(document.createElement('canvas'), { width: 1920, height: 1080 });
    const ctx = canvas.getContext('2d');
    const source = Object.assign(document.createElement('canvas'), { width: 1920, height: 1080 });
    source.getContext('2d').fillRect(0, 0, 100, 100);
    // ms of one draw of `what` onto the whole canvas, read back.
    const drawn = (what) => {
      const started = performance.now();
      ctx.drawImage(what, 0, 0, 1920, 1080);
      ctx.getImageData(0, 0, 1, 1);
      return performance.now() - started;
    };
    const patch = () => ctx.getImageData(800, 400, 320, 240).data;
    const apart = (a, b) => a.reduce((sum, v, k) => sum + Math.abs(v - b[k]), 0) / a.length;
    const results = [];
    for (let r = 0; r < ROUNDS; r++) {
      const round = { element: { seek: 0, draw: 0 }, frame: { decode: 0, draw: 0 }, canvas: { draw: 0 }, apart: 0 };
      const stream = new ClipStream(track);
      for (let i = 0; i < FRAMES; i++) {
        let started = performance.now();
        await seekVideoTo(el, i / 30);
        round.element.seek += performance.now() - started;
        round.element.draw += drawn(el);
        const fromElement = patch();
        started = performance.now();
        const frame = await stream.frameAt(i / 30);
        round.frame.decode += performance.now() - started;
        round.frame.draw += drawn(frame);
        round.apart = Math.max(round.apart, apart(fromElement, patch()));
        round.canvas.draw += drawn(source);
      }
      stream.close();
      for (const part of [round.element, round.frame, round.canvas]) for (const key of Object.keys(part)) part[key] /= FRAMES;
      results.push(round);
    }
    return results;
  }, { FRAMES, ROUNDS });
  const ms = (v) => v.toFixed(2).padStart(7);
  console.log(`a 1280×720 H.264 clip drawn onto 1920×1080, ms per frame, ${FRAMES} frames a round (read back each draw)`);
  console.log('round   element seek   element draw   decoder frame   VideoFrame draw   canvas→canvas draw   most apart');
  rounds.forEach((r, k) => console.log(`${String(k + 1).padEnd(7)} ${ms(r.element.seek)}        ${ms(r.element.draw)}        ${ms(r.frame.decode)}         ${ms(r.frame.draw)}           ${ms(r.canvas.draw)}            ${r.apart.toFixed(2)}`));
} finally {
  await browser.close();
  await site.stop();
  await rm(dir, { recursive: true, force: true });
}
