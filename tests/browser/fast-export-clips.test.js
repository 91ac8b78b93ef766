// Fast export with a video clip in the pool: a clip shorter than its scene loops, and every
// exported frame shows the clip frame its time asks for, checked against frames decoded from the
// source clip. Footage from a site that forbids reading it stops the export before it starts.
import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';
import { exportClipPosition } from '../../page/export/clip-positions.js';
import { sceneOffset } from '../../page/scenes/scene-offset.js';
import { decodeErrors, loadVoice, makeStills, saveLastVideo, useExportWorld } from './support/fast-export-world.js';
import { pageSuite } from './support/suite.js';

const run = promisify(execFile);

// Five solid colours of 0.4 s each: 2 s at 25 fps, a key frame every second.
const COLOURS = ['red', 'lime', 'blue', 'yellow', 'magenta'];
const SEGMENT = 0.4;
const CLIP_FPS = 25;
const FPS = 30;
const CLIP_SCENE_START = 1;

const suite = pageSuite({
  voice: true,
  files: (dir) => {
    makeStills(dir);
    const inputs = COLOURS.flatMap((c) => ['-f', 'lavfi', '-i', `color=c=${c}:s=160x90:r=${CLIP_FPS}:d=${SEGMENT}`]);
    execFileSync('ffmpeg', ['-v', 'error', '-y', ...inputs, '-filter_complex', `concat=n=${COLOURS.length}:v=1:a=0`,
      '-pix_fmt', 'yuv420p', '-c:v', 'libx264', '-g', String(CLIP_FPS), '-movflags', '+faststart', join(dir, 'colours.mp4')]);
  },
});

// A second site that serves a picture without allowing other sites to read it.
let guarded;
let out;
before(async () => {
  out = await mkdtemp(join(tmpdir(), 'sonavela-fast-export-clips-'));
  guarded = createServer(async (req, res) => {
    res.writeHead(200, { 'content-type': 'image/png' }).end(await readFile(join(suite.dir, 'still1.png')));
  });
  await new Promise((done) => guarded.listen(0, '127.0.0.1', done));
});
after(async () => {
  guarded.closeAllConnections();
  await new Promise((done) => guarded.close(done));
  await rm(out, { recursive: true, force: true });
});

// The centre colour of every frame of a video, as RGB triples.
async function centreColours(file) {
  const { stdout } = await run('ffmpeg', ['-nostdin', '-v', 'error', '-i', file, '-vf', 'scale=16:9:flags=area', '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-'],
    { encoding: 'buffer', maxBuffer: 64 * 1024 * 1024 });
  const frameBytes = 16 * 9 * 3;
  const at = (4 * 16 + 8) * 3;
  return Array.from({ length: stdout.length / frameBytes }, (_, i) => [...stdout.subarray(i * frameBytes + at, i * frameBytes + at + 3)]);
}

const distance = (a, b) => a.reduce((sum, v, k) => sum + (v - b[k]) ** 2, 0);

test('fast export with a video clip', async (t) => {
  await suite.open(t, async (page) => {
    await loadVoice(page, join(suite.dir, 'speech.wav'));
    await useExportWorld(page);

    await t.test('a clip shorter than its scene loops, and each exported frame shows the clip frame its time asks for', async () => {
      const got = await page.evaluate(async (start) => {
        const { S, set, image, loadClip, exportNow } = window.exportWorld;
        for (const [id, value] of Object.entries({ outRes: '720', fps: '30', renderRange: 'full', dimPct: 0, vignette: false,
          crossfade: false, kenburns: false, grade: 'none', noiseType: 'off', retro: 'none', atmos: 'off' })) set(id, value);
        const clip = await loadClip('/files/colours.mp4');
        S.pool = [{ id: 1, kind: 'image', el: await image('/files/still1.png'), dur: 0 }, { id: 2, kind: 'video', el: clip, dur: 2 }];
        S.scenes = [{ start: 0, end: start, i: 0, itemId: 1 }, { start, end: S.duration, i: 1, itemId: 2 }];
        const outcome = await exportNow();
        return {
          ...outcome,
          scene: S.scenes[1],
          clipLength: clip.duration,
          clipAfter: { paused: clip.paused, rate: clip.playbackRate, asked: S.pool[1]._expLast },
        };
      }, CLIP_SCENE_START);
      assert.equal(got.failure, null);
      assert.deepEqual(got.clipAfter, { paused: true, rate: 1, asked: null });

      const file = await saveLastVideo(page, join(out, 'clip.mp4'));
      assert.equal(await decodeErrors(file), '');
      const source = await centreColours(join(suite.dir, 'colours.mp4'));
      const exported = await centreColours(file);
      assert.equal(exported.length, got.perf.n);
      // Each exported colour is named by the nearest colour of the source clip's frames.
      const palette = COLOURS.map((_, k) => source[Math.round((k + 0.5) * SEGMENT * CLIP_FPS)]);
      const nameOf = (rgb) => palette.reduce((best, p, k) => (distance(rgb, p) < distance(rgb, palette[best]) ? k : best), 0);

      const offset = sceneOffset(got.scene, { dur: 2 });
      let checked = 0;
      let looped = 0;
      for (let i = Math.ceil(CLIP_SCENE_START * FPS); i < exported.length; i++) {
        const exp = exportClipPosition(offset, got.scene.start, i / FPS, got.clipLength);
        if (exp < exportClipPosition(offset, got.scene.start, (i - 1) / FPS, got.clipLength)) looped += 1;
        // A playing clip may show a frame a little ahead of the one asked; frames near a colour
        // change are left out.
        const into = exp % SEGMENT;
        if (into < 0.06 || into > 0.22) continue;
        const want = nameOf(source[Math.min(source.length - 1, Math.floor(exp * CLIP_FPS))]);
        assert.equal(COLOURS[nameOf(exported[i])], COLOURS[want], `frame ${i} (${(i / FPS).toFixed(3)} s) should show the clip at ${exp.toFixed(3)} s`);
        checked += 1;
      }
      assert.ok(looped >= 2, `the clip looped ${looped} times`);
      assert.ok(checked > 40, `${checked} frames checked`);
    });

    await t.test('footage from a site that forbids reading it stops the export before it starts', async () => {
      const got = await page.evaluate(async (src) => {
        const { S, image, exportNow } = window.exportWorld;
        S.pool = [{ id: 1, kind: 'image', el: await image(src), dur: 0 }];
        S.scenes = [{ start: 0, end: S.duration, i: 0, itemId: 1 }];
        return exportNow();
      }, `http://127.0.0.1:${guarded.address().port}/picture.png`);
      const message = 'The browser has locked the picture because some footage came from a website that does not allow this. Close this tab, start Sonavela again from “Start Sonavela.bat”, and make the footage again.';
      assert.equal(got.failure, message);
      assert.equal(got.status, message);
      assert.equal(got.statusKind, 'status bad');
      assert.deepEqual(got.after, { rendering: false, exporting: false, control: null });
      assert.deepEqual(got.stages, []);
    });
  });
});
