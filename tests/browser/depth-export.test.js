// A fast export of a moving AI picture under snow: the render first waits for the picture's depth
// map from the real model worker (running the stand-in library), then the file passes ffprobe and
// a full ffmpeg decode, and its first and last frames show the near marker moved by the orbit.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';
import { markerCentres, useDepthWorld } from './support/depth-world.js';
import { fakeGpu, useFakeAsrLibrary } from './support/fake-asr-library.js';
import { decodeErrors, loadVoice, probe, saveLastVideo, useExportWorld } from './support/fast-export-world.js';
import { pageSuite } from './support/suite.js';

const run = promisify(execFile);
const suite = pageSuite({ voice: true });

let out;
before(async () => { out = await mkdtemp(join(tmpdir(), 'sonavela-depth-export-')); });
after(() => rm(out, { recursive: true, force: true }));

// One decoded frame at `seconds` as RGB pixels.
async function frameAt(file, seconds, width, height) {
  const { stdout } = await run('ffmpeg', ['-nostdin', '-v', 'error', '-ss', String(seconds), '-i', file, '-frames:v', '1',
    '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-'], { encoding: 'buffer', maxBuffer: 64 * 1024 * 1024 });
  return { data: stdout, width, height, channels: 3 };
}

test('a fast export moves the picture with the 3D camera under falling snow', async (t) => {
  await suite.open(t, async (page) => {
    await fakeGpu(page, null);
    await useFakeAsrLibrary(page, {});
    await loadVoice(page, join(suite.dir, 'speech.wav'));
    await useExportWorld(page);
    await useDepthWorld(page);
    const got = await page.evaluate(async () => {
      const { S, set, project, exportNow } = window.exportWorld;
      for (const [id, value] of Object.entries({ outRes: '720', aspect: '16:9', aiMotion: true, motionAmt: '0.05', atmos: 'snow', dimPct: 0, vignette: false, retro: 'off' })) set(id, value);
      const item = { id: 1, kind: 'image', source: 'ai', style: 'jung', el: window.depthWorld.markerPicture(), dur: 0 };
      project([item]);
      // One scene orbiting right over the whole voiceover.
      S.scenes[0].i = 1;
      const outcome = await exportNow();
      const status = document.getElementById('aiStatus');
      return { failure: outcome.failure, stages: outcome.stages, duration: S.duration, kind: item.depthKind, motion: [status.textContent, status.className] };
    });
    assert.equal(got.failure, null);
    assert.equal(got.stages[0], 'AI video 0/1');
    assert.equal(got.kind, 'ai');
    assert.deepEqual(got.motion, ['1 AI picture will move with a 3D camera.', 'status ok']);
    const file = await saveLastVideo(page, join(out, 'moving.mp4'));
    const found = await probe(file);
    assert.deepEqual(found.kinds.sort(), ['audio', 'video']);
    assert.deepEqual([found.video.width, found.video.height], [1280, 720]);
    assert.equal(await decodeErrors(file), '');
    const [first, last] = await Promise.all([0, got.duration - 0.1].map(async (s) => markerCentres(await frameAt(file, s, 1280, 720))));
    // Near points move with the orbit's offset (−0.05 → +0.05): by 2 × 0.05 × 0.55 × 1.1 of the
    // frame width; far points against it by 2 × 0.05 × 0.45 × 1.1 at most, nearly all of it by the end.
    const nearMoved = last[0].x - first[0].x;
    const farMoved = last[1].x - first[1].x;
    assert.ok(nearMoved > 0.9 * 0.0605 && nearMoved < 1.05 * 0.0605, `near marker moved ${nearMoved}`);
    assert.ok(farMoved < -0.9 * 0.0495 && farMoved > -1.05 * 0.0495, `far marker moved ${farMoved}`);
  });
});
