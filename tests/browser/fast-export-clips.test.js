// Fast export with a video clip in the pool: a clip shorter than its scene loops, and every
// exported frame shows the clip frame its time asks for, checked against frames decoded from the
// source clip. Footage from a site that forbids reading it stops the export before it starts.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { checkClipFrames, exportColourClip, makeColourClip } from './support/colour-clip.js';
import { decodeErrors, loadVoice, makeStills, saveLastVideo, useExportWorld } from './support/fast-export-world.js';
import { pageSuite } from './support/suite.js';

const FPS = 30;
const CLIP_SCENE_START = 1;

const suite = pageSuite({
  voice: true,
  files: (dir) => {
    makeStills(dir);
    makeColourClip(dir);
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

test('fast export with a video clip', async (t) => {
  await suite.open(t, async (page) => {
    await loadVoice(page, join(suite.dir, 'speech.wav'));
    await useExportWorld(page);

    await t.test('a clip shorter than its scene loops, and each exported frame shows the clip frame its time asks for', async () => {
      const got = await exportColourClip(page, CLIP_SCENE_START);
      assert.equal(got.failure, null);
      assert.deepEqual(got.clipAfter, { paused: true, rate: 1, asked: null });

      const file = await saveLastVideo(page, join(out, 'clip.mp4'));
      assert.equal(await decodeErrors(file), '');
      const frames = await checkClipFrames(file, got, suite.dir, FPS);
      assert.equal(frames.frames, got.perf.n);
      assert.deepEqual(frames.wrong, []);
      assert.ok(frames.looped >= 2, `the clip looped ${frames.looped} times`);
      assert.ok(frames.checked > 40, `${frames.checked} frames checked`);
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
