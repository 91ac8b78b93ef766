// Fast export with the range cut into segments encoded side by side: the files made with one, two
// and three encoders are read back by ffprobe and decoded by ffmpeg, and their pictures compared
// with the single encoder's, for stills and for a video clip that crosses segment boundaries (each
// segment decodes the clip itself); a clip the export cannot decode keeps one encoder; stopping early.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';
import { checkClipFrames, checkCounterFrames, exportColourClip, makeColourClip } from './support/colour-clip.js';
import { decodeErrors, loadVoice, makeStills, probe, saveLastVideo, useExportWorld } from './support/fast-export-world.js';
import { pageSuite } from './support/suite.js';

const run = promisify(execFile);
const FPS = 30;
// The voiceover lasts 5.8 s: 175 frames, key frames 0, 60 and 120, so two segments are 0–59 and
// 60–174 and three are 0–59, 60–119 and 120–174.
const FRAMES = 175;
const SEGMENT_STARTS = { 1: [0], 2: [0, 60], 3: [0, 60, 120] };

const suite = pageSuite({ voice: true, files: (dir) => { makeStills(dir); makeColourClip(dir); } });

let out;
before(async () => { out = await mkdtemp(join(tmpdir(), 'sonavela-fast-export-parallel-')); });
after(() => rm(out, { recursive: true, force: true }));

const near = (actual, expected, tolerance, label) => assert.ok(Math.abs(actual - expected) <= tolerance, `${label}: ${actual}, expected ${expected}`);

// Presentation times of the video packets in seconds, in time order.
async function frameTimes(file) {
  const { stdout } = await run('ffprobe', ['-v', 'error', '-select_streams', 'v', '-show_entries', 'packet=pts_time', '-of', 'csv=p=0', file]);
  return stdout.trim().split('\n').map(Number).sort((a, b) => a - b);
}

function assertContinuous(times, count) {
  assert.equal(times.length, count);
  const late = times.map((time, i) => [i, time - i / FPS]).filter(([, off]) => Math.abs(off - times[0]) > 0.001);
  assert.deepEqual(late, [], 'every frame 1/30 s after the one before');
}

// Every frame of a video made small and grey: one row of bytes a frame.
async function greyFrames(file) {
  const { stdout } = await run('ffmpeg', ['-nostdin', '-v', 'error', '-i', file, '-vf', 'scale=64:36', '-f', 'rawvideo', '-pix_fmt', 'gray', '-'],
    { encoding: 'buffer', maxBuffer: 64 * 1024 * 1024 });
  const size = 64 * 36;
  return Array.from({ length: stdout.length / size }, (_, i) => stdout.subarray(i * size, (i + 1) * size));
}

const meanDifference = (a, b) => a.reduce((sum, v, k) => sum + Math.abs(v - b[k]), 0) / a.length;

// In the page: the number of segments the next export uses, and a count of the video encoders it
// opens.
async function prepareWorld(page) {
  await loadVoice(page, join(suite.dir, 'speech.wav'));
  await useExportWorld(page);
  await page.evaluate(async () => {
    const { segmentSetting } = await import('/export/export-segments.js');
    const Encoder = window.VideoEncoder;
    window.encodersMade = 0;
    window.VideoEncoder = class extends Encoder {
      constructor(init) {
        super(init);
        window.encodersMade += 1;
      }
    };
    window.exportWorld.segments = (count) => {
      segmentSetting.count = count;
      window.encodersMade = 0;
    };
  });
}

// The files made with two and three segments frame by frame against the one made with one: alike
// within encoder noise everywhere, and on both sides of each segment boundary. `apart` is a frame
// pair of the single encoder's file that shows different pictures, proving the measure sees them.
function assertLikeSingle(files, apart) {
  const [one, two, three] = files;
  assert.ok(meanDifference(one[apart[0]], one[apart[1]]) > 20, 'different pictures differ');
  for (const [count, frames] of [[2, two], [3, three]]) {
    const differing = frames.map((frame, i) => [i, meanDifference(frame, one[i])]).filter(([, d]) => d > 3);
    assert.deepEqual(differing, [], `${count} segments`);
    for (const boundary of SEGMENT_STARTS[count].slice(1)) {
      for (const i of [boundary - 2, boundary - 1, boundary, boundary + 1]) assert.ok(meanDifference(frames[i], one[i]) <= 3, `frame ${i}`);
    }
  }
}

// A whole file with `count` segments: every frame, a key frame at each segment start, continuous
// times, a clean decode.
async function assertWholeFile(file, count) {
  const found = await probe(file);
  assert.deepEqual([found.video.codec, found.video.width, found.video.height, found.video.frames], ['h264', 1280, 720, FRAMES]);
  assert.ok(SEGMENT_STARTS[count].every((start) => found.video.keyFrames.includes(start)), `key frames ${found.video.keyFrames}`);
  assertContinuous(await frameTimes(file), FRAMES);
  assert.equal(await decodeErrors(file), '');
  return found;
}

// Exports with `count` segments; `stopAt` (a stage text pattern and which match) stops it there.
function exportWith(page, count, stopAt = null) {
  return page.evaluate(async ({ count, stopAt }) => {
    const { S, segments, exportNow } = window.exportWorld;
    segments(count);
    let matches = 0;
    const outcome = await exportNow((text, renderCtl) => {
      if (stopAt && new RegExp(stopAt.pattern).test(text) && ++matches === stopAt.match) renderCtl.current.finish('stopped');
    });
    return { ...outcome, encoders: window.encodersMade, duration: S.duration };
  }, { count, stopAt });
}

test('fast export in segments side by side', async (t) => {
  await suite.open(t, async (page) => {
    await prepareWorld(page);
    const files = {};

    await t.test('one, two and three segments make whole files: every frame, continuous times, a key frame at each segment start, the full sound', async () => {
      await page.evaluate(() => {
        for (const [id, value] of Object.entries({ outRes: '720', fps: '30', renderRange: 'full' })) window.exportWorld.set(id, value);
        return window.exportWorld.stills();
      });
      for (const count of [1, 2, 3]) {
        const got = await exportWith(page, count);
        assert.equal(got.failure, null, `${count} segments`);
        assert.equal(got.encoders, count, 'one encoder a segment');
        assert.equal(got.statusKind, 'status ok');
        assert.match(got.result.name, /^brovik-\d{8}-\d{4}\.mp4$/);
        assert.equal(got.perf.n, FRAMES);
        const file = await saveLastVideo(page, join(out, `stills-${count}.mp4`));
        files[count] = file;
        const found = await assertWholeFile(file, count);
        assert.deepEqual(found.video.keyFrames, [0, 60, 120]);
        near(found.audio.duration, got.duration, 0.03, `sound length with ${count} segments`);
      }
    });

    await t.test('frames on both sides of each segment boundary are the single encoder’s within encoder noise', async () => {
      // The second scene starts at frame 88.
      assertLikeSingle(await Promise.all([1, 2, 3].map((count) => greyFrames(files[count]))), [80, 100]);
    });

    await t.test('a video clip from 1 s to the end crosses the segment boundaries: whole files, each frame the clip frame its time asks for, alike with one, two and three segments', async () => {
      const clipFiles = [];
      for (const count of [1, 2, 3]) {
        await page.evaluate((n) => window.exportWorld.segments(n), count);
        const got = await exportColourClip(page, 1);
        assert.equal(got.failure, null, `${count} segments`);
        assert.equal(await page.evaluate(() => window.encodersMade), count, 'one encoder a segment');
        const file = await saveLastVideo(page, join(out, `clip-${count}.mp4`));
        await assertWholeFile(file, count);
        const frames = await checkClipFrames(file, got, suite.dir, FPS);
        assert.deepEqual(frames.wrong, [], `${count} segments`);
        assert.ok(frames.checked > 40, `${frames.checked} frames checked`);
        clipFiles.push(await greyFrames(file));
      }
      // 0.4 s apart the clip shows another of its colours.
      assertLikeSingle(clipFiles, [60, 72]);
    });

    await t.test('a clip showing its frame number, with B-frames, in three segments: every frame is exactly the clip frame its time asks for', async () => {
      await page.evaluate(() => window.exportWorld.segments(3));
      const got = await exportColourClip(page, 1, '/files/counter.mp4');
      assert.equal(got.failure, null);
      assert.equal(await page.evaluate(() => window.encodersMade), 3);
      const file = await saveLastVideo(page, join(out, 'counter.mp4'));
      await assertWholeFile(file, 3);
      const frames = await checkCounterFrames(file, got, suite.dir, FPS);
      assert.deepEqual(frames.wrong, []);
      assert.equal(frames.checked, FRAMES - FPS);
    });

    await t.test('a clip the browser will not decode for the export plays as an element with one encoder, each frame showing the clip frame its time asks for', async () => {
      await page.evaluate(() => {
        window.exportWorld.segments(3);
        window.realDecoderCheck = VideoDecoder.isConfigSupported;
        VideoDecoder.isConfigSupported = async (config) => ({ supported: false, config });
      });
      let got;
      try {
        got = await exportColourClip(page, 1);
      } finally {
        await page.evaluate(() => {
          VideoDecoder.isConfigSupported = window.realDecoderCheck;
        });
      }
      assert.equal(got.failure, null);
      assert.equal(await page.evaluate(() => window.encodersMade), 1);
      const file = await saveLastVideo(page, join(out, 'clip-element.mp4'));
      assert.equal(await decodeErrors(file), '');
      const frames = await checkClipFrames(file, got, suite.dir, FPS);
      assert.equal(frames.frames, FRAMES);
      assert.deepEqual(frames.wrong, []);
      assert.ok(frames.checked > 40, `${frames.checked} frames checked`);
    });

    await t.test('stopping keeps the frames finished in order, in a playable “-part” file with the whole sound', async () => {
      await page.evaluate(() => window.exportWorld.stills());
      const cases = [
        // Both segments have frames; the first is unfinished, so the second's are left out.
        { name: 'in the first segment', stopAt: { pattern: '^Exporting', match: 2 }, most: 59 },
        // The first segment is finished, the second goes on alone: the file runs into it.
        { name: 'in the second segment', stopAt: { pattern: '^Exporting 0:0[2-5]', match: 1 }, least: 61 },
      ];
      for (const c of cases) {
        const got = await exportWith(page, 2, c.stopAt);
        assert.equal(got.failure, null, c.name);
        assert.match(got.result.name, /^brovik-\d{8}-\d{4}-part\.mp4$/);
        assert.ok(got.status.startsWith(`Stopped early — saved what was made. Saved “${got.result.name}” (`), got.status);
        const file = await saveLastVideo(page, join(out, `part-${c.least ? 2 : 1}.mp4`));
        const found = await probe(file);
        const frames = found.video.frames;
        assert.equal(frames, got.perf.n, c.name);
        assert.ok(frames >= (c.least ?? 1) && frames <= (c.most ?? FRAMES - 1), `${c.name}: ${frames} frames`);
        // Every 2-second mark the file reaches is a key frame; how far past the stop the file runs
        // depends on when the stop lands. The encoder may add its own key frame at the hard cut
        // between the two stills.
        const marks = Array.from({ length: Math.ceil(frames / 60) }, (_, i) => i * 60);
        assert.deepEqual(found.video.keyFrames.filter((k) => k % 60 === 0), marks);
        assertContinuous(await frameTimes(file), frames);
        near(found.audio.duration, got.duration, 0.03, 'sound length');
        assert.equal(await decodeErrors(file), '');
      }
    });
  });
});
