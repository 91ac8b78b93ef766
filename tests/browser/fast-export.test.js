// The fast export of a project of still pictures over a spoken voiceover: the MP4 it saves is read
// back by ffprobe and decoded by ffmpeg; ranges, stopping early, the checks before it starts and
// the codec fallbacks.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { decodeErrors, loadVoice, makeStills, probe, saveLastVideo, useExportWorld } from './support/fast-export-world.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({
  voice: true,
  files: (dir) => {
    makeStills(dir);
    execFileSync('sox', [join(dir, 'long.wav'), join(dir, 'ten.wav'), 'trim', '0', '10']);
  },
});

let out;
before(async () => { out = await mkdtemp(join(tmpdir(), 'sonavela-fast-export-')); });
after(() => rm(out, { recursive: true, force: true }));

const TAB_NOTE_FAST = 'Fast export is running. You may switch to other tabs, but <b>do not close this tab</b>. It is quickest when this tab stays open in front.';
const TAB_NOTE_RENDER = 'You may switch to other tabs or windows while this renders. <b>Do not close this tab</b> — closing it throws the video away.';
const STOPPED = (message) => `The fast export stopped: ${message}. Choose “Real-time recording” in “How to make the video” and try again.`;
const NAME = /^brovik-\d{8}-\d{4}\.mp4$/;
const IDLE = { rendering: false, exporting: false, control: null };

// Opens the page with a voiceover and two still pictures as its scenes; `run(page, apply)` gets a
// setter for controls. The page is shared by the cases of one test, as opening it is slow.
async function openProject(t, voice, run) {
  await suite.open(t, async (page) => {
    await loadVoice(page, join(suite.dir, voice));
    await useExportWorld(page);
    await page.evaluate(() => window.exportWorld.stills());
    const apply = (settings) => page.evaluate((settings) => {
      for (const [id, value] of Object.entries(settings)) window.exportWorld.set(id, value);
    }, settings);
    await run(page, apply);
  });
}

const keyFramesEvery = (every, frames) => Array.from({ length: Math.ceil(frames / every) }, (_, k) => k * every);
const near = (actual, expected, tolerance, label) => assert.ok(Math.abs(actual - expected) <= tolerance, `${label}: ${actual}, expected ${expected}`);

// The cases of the spoken voiceover of about 5 s, on one page.
test('fast export of a short voiceover', async (t) => {
  await openProject(t, 'speech.wav', async (page, apply) => {
    await t.test('nothing starts without a voiceover, scenes or footage, or while a render runs', async () => {
      const cases = [
        ['S.rendering = true', 'A render is already running.'],
        ['S.audioFile = null', 'Choose the voiceover in step 1 first.'],
        ['S.duration = 0', 'Choose the voiceover in step 1 first.'],
        ['S.scenes = []', 'There are no scenes yet. Transcribe the voiceover first (step 2).'],
        ['S.pool = []', 'There is no AI footage yet. Press “Make AI footage for all scenes” in step 5.'],
      ];
      for (const [change, message] of cases) {
        const got = await page.evaluate(async (change) => {
          const { S } = window.exportWorld;
          const saved = { rendering: S.rendering, audioFile: S.audioFile, duration: S.duration, scenes: S.scenes, pool: S.pool };
          new Function('S', change)(S);
          const outcome = await window.exportWorld.exportNow();
          Object.assign(S, saved);
          return outcome;
        }, change);
        assert.equal(got.failure, message, change);
        assert.equal(got.status, message, change);
        assert.equal(got.statusKind, 'status bad', change);
        assert.equal(got.after.exporting, false, change);
        assert.deepEqual(got.stages, [], change);
      }
    });

    await t.test('the sound track: the mono voice on both channels at 48 kHz, cut or padded to the range, through volume and limiter', async () => {
      const got = await page.evaluate(async () => {
        const { exportAudio } = await import('/export/voice-track.js');
        const { set, S } = window.exportWorld;
        const level = (track, from = 0, to = track.length) => {
          const [left, right] = [track.getChannelData(0), track.getChannelData(1)];
          let peak = 0;
          let sum = 0;
          let apart = 0;
          for (let i = from; i < to; i++) {
            peak = Math.max(peak, Math.abs(left[i]));
            sum += left[i] ** 2;
            apart = Math.max(apart, Math.abs(left[i] - right[i]));
          }
          return { peak, rms: Math.sqrt(sum / Math.max(1, to - from)), apart };
        };
        const at = async (volume, endT) => {
          set('voiceVol', volume);
          const track = await exportAudio(endT);
          return { rate: track.sampleRate, channels: track.numberOfChannels, length: track.length, ...level(track) };
        };
        const padded = await (set('voiceVol', 100), exportAudio(S.duration + 2));
        const result = { normal: await at(100, 2), silent: await at(0, 2), loud: await at(250, 2),
          tail: level(padded, Math.ceil((S.duration + 0.05) * 48000)), paddedLength: padded.length, duration: S.duration };
        set('voiceVol', 100);
        return result;
      });
      assert.deepEqual([got.normal.rate, got.normal.channels, got.normal.length], [48000, 2, 96000]);
      assert.equal(got.normal.apart, 0, 'both channels carry the same voice');
      assert.ok(got.normal.rms > 0.01, `the voice is heard (rms ${got.normal.rms})`);
      assert.equal(got.silent.peak, 0);
      assert.ok(got.loud.rms > got.normal.rms * 1.3, `louder at 250 % (${got.loud.rms} against ${got.normal.rms})`);
      // Plain gain would give 2.5 times the peaks; the limiter holds them far below that.
      assert.ok(got.loud.peak < 0.6 * 2.5 * got.normal.peak, `the limiter holds the peaks (${got.loud.peak} against ${got.normal.peak})`);
      assert.equal(got.paddedLength, Math.ceil((got.duration + 2) * 48000));
      assert.equal(got.tail.peak, 0, 'silence after the voice');
    });

    await t.test('the whole voiceover becomes an H.264 + Opus MP4 with every frame, key frames every 2 s and the full sound', async () => {
      await apply({ outRes: '720', fps: '30', renderRange: 'full' });
      const download = page.waitForEvent('download');
      const got = await page.evaluate(async () => {
        const { S, exportNow } = window.exportWorld;
        // Imported first: importing walks the page's module graph, which can outlast the first steps.
        const { fastExport } = await import('/export/fast-export.js');
        const during = [];
        const done = exportNow((text) => {
          if (text.startsWith('Exporting') && !during.length) {
            during.push({ tabNote: document.getElementById('tabNoteTxt').innerHTML, rendering: S.rendering, exporting: S.exporting,
              stopEnabled: !document.getElementById('stopBtn').disabled, doneShown: !document.getElementById('doneBox').hidden });
          }
        });
        // A second start while the first is still preparing is refused.
        const second = await fastExport().then(() => 'ran', (err) => err.message);
        return { ...(await done), during, second, duration: S.duration };
      });
      assert.equal(got.failure, null);
      assert.equal(got.second, 'A render is already running.');
      assert.match(got.result.name, NAME);
      assert.equal((await download).suggestedFilename(), got.result.name);
      assert.deepEqual(got.during, [{ tabNote: TAB_NOTE_FAST, rendering: true, exporting: true, stopEnabled: true, doneShown: false }]);
      assert.deepEqual(got.after, IDLE);
      assert.equal(got.tabNote, TAB_NOTE_RENDER);
      assert.equal(got.stages[0], 'Preparing sound…');
      assert.equal(got.stages.at(-1), 'Saving…');
      assert.ok(got.stages.slice(1, -1).every((s) => /^Exporting \d:\d\d \/ 0:05$/.test(s)), got.stages.join(' | '));

      const frames = Math.round(got.duration * 30);
      const file = await saveLastVideo(page, join(out, 'whole.mp4'));
      const found = await probe(file);
      assert.deepEqual(found.kinds, ['video', 'audio']);
      assert.deepEqual([found.video.codec, found.video.width, found.video.height, found.video.frames], ['h264', 1280, 720, frames]);
      assert.deepEqual(found.video.keyFrames, keyFramesEvery(60, frames));
      assert.deepEqual([found.audio.codec, found.audio.sampleRate, found.audio.channels], ['opus', 48000, 2]);
      near(found.audio.duration, got.duration, 0.03, 'sound length');
      assert.equal(await decodeErrors(file), '');

      const [fonts, refused, sound, ...rest] = got.shown;
      assert.deepEqual([fonts, refused, sound, rest.at(-2)],
        ['Loading caption fonts…', 'A render is already running.', 'Preparing the sound…', 'Finishing the file…']);
      const exporting = rest.slice(0, -2);
      assert.ok(exporting.length > 0 && exporting.every((s) => /^Exporting \d:\d\d of 0:05 — \d+\.\d× real time\.$/.test(s)), exporting.join(' | '));
      assert.equal(parseFloat(got.progress[0]), 100);
      assert.match(got.progress[1], /^Elapsed \d:\d\d$/);
      assert.match(got.progress[2], /^Remaining about \d:\d\d$/);
      assert.equal(got.statusKind, 'status ok');
      assert.equal(rest.at(-1), got.status);
      assert.match(got.status, new RegExp(`^Done! Saved “${got.result.name}” \\((\\d+ KB|\\d+\\.\\d MB)\\) in 0:\\d\\d\\. Look in your Downloads folder\\.$`));
      assert.equal(got.doneShown, true);
      assert.equal(got.doneName, got.result.name);
      assert.match(got.doneDetails, /^(\d+ KB|\d+\.\d MB) · 0:05 long · MP4 \(H\.264 \+ Opus\) · made in 0:\d\d$/);
      assert.equal(got.lastName, got.result.name);
      assert.equal(got.perf.n, frames);
      assert.equal(got.perf.codec, 'avc1.64002a / opus / no-preference');
      assert.ok(got.perf.draw > 0 && got.perf.enc > 0 && got.perf.seek >= 0);
    });

    await t.test('stopping while the sound is prepared leaves no frames and says so', async () => {
      const got = await page.evaluate(() => window.exportWorld.exportNow((text, renderCtl) => {
        if (text === 'Preparing sound…') renderCtl.current.finish('stopped');
      }));
      assert.equal(got.failure, 'no video frames were made');
      assert.equal(got.status, STOPPED('no video frames were made'));
      assert.equal(got.statusKind, 'status bad');
      assert.deepEqual(got.after, IDLE);
      assert.equal(got.tabNote, TAB_NOTE_RENDER);
      assert.equal(got.doneShown, false);
    });

    await t.test('without H.264 the video is VP9; without any codec the real-time recording takes over', async () => {
      // VP9 encodes slowly here, so its case is a small square frame.
      await apply({ aspect: '1:1', outRes: '720', fps: '24' });
      const vp9 = await page.evaluate(() => {
        const ask = VideoEncoder.isConfigSupported.bind(VideoEncoder);
        VideoEncoder.isConfigSupported = async (cfg) => (cfg.codec.startsWith('avc1') ? { supported: false, config: cfg } : ask(cfg));
        return window.exportWorld.exportNow();
      });
      assert.equal(vp9.failure, null);
      assert.match(vp9.doneDetails, / · MP4 \(VP9 \+ Opus\) · /);
      assert.equal(vp9.perf.codec, 'vp09.00.41.08 / opus / no-preference');
      const file = await saveLastVideo(page, join(out, 'vp9.mp4'));
      const found = await probe(file);
      assert.deepEqual([found.video.codec, found.video.width, found.video.height, found.audio.codec], ['vp9', 720, 720, 'opus']);
      assert.equal(await decodeErrors(file), '');

      const fallback = await page.evaluate(() => {
        VideoEncoder.isConfigSupported = async (cfg) => ({ supported: false, config: cfg });
        // The real-time recording runs its whole 5 s in real time.
        return window.exportWorld.exportNow();
      });
      assert.equal(fallback.failure, null);
      assert.ok(fallback.shown.includes('This browser cannot do the fast export, so the real-time recording is used instead.'), fallback.shown.join(' | '));
      assert.match(fallback.result.name, /^brovik-\d{8}-\d{4}\.webm$/);
    });
  });
});

// The cases of a 10 s voiceover, on one page.
test('fast export of part of a longer voiceover', async (t) => {
  await openProject(t, 'ten.wav', async (page, apply) => {
    await t.test('a 15-second range gives the 10 s there are, named “-first15s”, with key frames every 48 frames at 24 fps', async () => {
      await apply({ outRes: '720', fps: '24', renderRange: '15' });
      const got = await page.evaluate(() => window.exportWorld.exportNow());
      assert.equal(got.failure, null);
      assert.match(got.result.name, /^brovik-\d{8}-\d{4}-first15s\.mp4$/);
      assert.match(got.doneDetails, / · 0:10 long · /);
      const found = await probe(await saveLastVideo(page, join(out, 'range.mp4')));
      assert.equal(found.video.frames, 240);
      assert.deepEqual(found.video.keyFrames, [0, 48, 96, 144, 192]);
      near(found.audio.duration, 10, 0.03, 'sound length');
    });

    await t.test('stopping halfway saves a playable “-part” file whose sound runs the whole range', async () => {
      await apply({ outRes: '720', fps: '30', renderRange: 'full' });
      const got = await page.evaluate(() => window.exportWorld.exportNow((text, renderCtl) => {
        if (/^Exporting 0:0[4-9]/.test(text)) renderCtl.current.finish('stopped');
      }));
      assert.equal(got.failure, null);
      assert.match(got.result.name, /^brovik-\d{8}-\d{4}-part\.mp4$/);
      assert.equal(got.statusKind, 'status ok');
      assert.ok(got.status.startsWith(`Stopped early — saved what was made. Saved “${got.result.name}” (`), got.status);
      assert.deepEqual(got.after, IDLE);
      const file = await saveLastVideo(page, join(out, 'part.mp4'));
      const found = await probe(file);
      assert.ok(found.video.frames >= 120 && found.video.frames < 300, `${found.video.frames} frames`);
      assert.equal(found.video.frames, got.perf.n);
      near(found.audio.duration, 10, 0.03, 'sound length');
      assert.equal(await decodeErrors(file), '');
    });
  });
});
