// Pool videos kept in time by the page's own code: a real 3 s clip made by ffmpeg loops inside a
// longer scene at the position the scene asks for, and only the videos needed at t run.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({
  files: (dir) => {
    execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'testsrc=size=160x90:rate=25', '-t', '3',
      '-pix_fmt', 'yuv420p', '-c:v', 'libx264', '-movflags', '+faststart', join(dir, 'clip3.mp4')]);
  },
});

async function loadClips(page) {
  await page.evaluate(async () => {
    const [{ S }, { syncMedia }, { sceneOffset }, { loadClip }] = await Promise.all(
      ['/core/state.js', '/render/sync-media.js', '/scenes/scene-offset.js', '/test-support/in-page.js'].map((path) => import(path)));
    const [a, b] = await Promise.all([loadClip('/files/clip3.mp4'), loadClip('/files/clip3.mp4')]);
    S.pool = [{ id: 1, kind: 'video', el: a, dur: 3 }, { id: 2, kind: 'video', el: b, dur: 3 }];
    S.scenes = [{ start: 10, end: 17, i: 0, itemId: 1 }, { start: 17, end: 24, i: 1, itemId: 2 }];
    const settled = (el) => (el.seeking ? new Promise((resolve) => el.addEventListener('seeked', resolve, { once: true })) : null);
    // Every start asked for is kept, so a test can wait until each has begun or been refused.
    const starts = [];
    for (const el of [a, b]) {
      const play = el.play.bind(el);
      el.play = () => {
        const started = play();
        starts.push(started);
        return started;
      };
    }
    const started = () => Promise.allSettled(starts.splice(0));
    window.mediaTest = { S, syncMedia, sceneOffset, settled, started };
  });
}

test('a clip shorter than its scene loops at the expected position while scrubbing', async (t) => {
  await suite.open(t, async (page) => {
    await loadClips(page);
    for (const since of [1, 2.5, 4, 6.5]) {
      const got = await page.evaluate(async (since) => {
        const { S, syncMedia, sceneOffset, settled } = window.mediaTest;
        const [sc] = S.scenes;
        const el = S.pool[0].el;
        syncMedia(sc.start + since, false);
        await settled(el);
        return { at: el.currentTime, want: (sceneOffset(sc, S.pool[0]) + since) % el.duration, paused: el.paused };
      }, since);
      assert.ok(Math.abs(got.at - got.want) < 0.05, `${since} s into the scene: at ${got.at}, want ${got.want}`);
      assert.equal(got.paused, true);
    }
  });
});

test('playing runs the needed clips, the next one from just before its scene, and pauses the rest', async (t) => {
  await suite.open(t, async (page) => {
    await loadClips(page);
    // time → first clip running, second clip running
    const cases = [[12, true, false], [16.5, true, true], [20, false, true], [5, false, false]];
    for (const [time, first, second] of cases) {
      const got = await page.evaluate(async (time) => {
        const { S, syncMedia, started } = window.mediaTest;
        syncMedia(time, true);
        await started();
        return S.pool.map((item) => !item.el.paused);
      }, time);
      assert.deepEqual(got, [first, second], `at ${time} s`);
    }
  });
});

test('a clip that stops moving during a recording is pushed in slowly and asked to play again', async (t) => {
  await suite.open(t, async (page) => {
    await loadClips(page);
    const got = await page.evaluate(async () => {
      const { S, syncMedia, settled } = window.mediaTest;
      const [{ drawFrame }, { frameSettings }] = await Promise.all(['/render/frame.js', '/render/frame-settings.js'].map((path) => import(path)));
      const el = S.pool[0].el;
      syncMedia(13.5, false);
      await settled(el);
      // A clip that plays but does not advance: its position stays where it was put.
      let plays = 0;
      el.play = () => {
        plays += 1;
        return Promise.resolve();
      };
      Object.defineProperty(el, 'paused', { get: () => false });
      const settings = frameSettings({ rendering: true });
      const ctx = Object.assign(document.createElement('canvas'), { width: 320, height: 180 })
        .getContext('2d', { willReadFrequently: true });
      // Kept in time at the clock's `now` (ms), then drawn; only the recording watches for stuck clips.
      const frameAt = (now, rescueStuck) => {
        syncMedia(13.5, true, { now, rescueStuck });
        drawFrame(ctx, 13.5, settings);
        return ctx.getImageData(0, 0, 320, 180).data.join();
      };
      const first = frameAt(1000, true);
      const soon = frameAt(1500, true);
      const playsSoon = plays;
      const stuck = frameAt(1800, true);
      const playsStuck = plays;
      const unwatched = frameAt(2800, false);
      return { soon: soon === first, stuck: stuck === first, unwatched: unwatched === first, playsSoon, playsStuck, playsAfter: plays };
    });
    assert.equal(got.soon, true, 'within 700 ms the frame is unchanged');
    assert.equal(got.playsSoon, 0);
    assert.equal(got.stuck, false, 'after 700 ms without movement the picture is pushed in');
    assert.equal(got.playsStuck, 1);
    assert.equal(got.unwatched, true, 'outside the recording (preview, fast export) the picture is never pushed in');
    assert.equal(got.playsAfter, 1);
  });
});
