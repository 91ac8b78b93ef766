// Background music under a spoken voiceover: a 440 Hz tone as the music, exported with the fast
// export and decoded by ffmpeg. The tone must sit lower inside the speech runs than in the pauses
// by the "How much" setting, fade in and out at the ends, and leave the voice as loud as an export
// without music. A file that does not decode is refused and changes nothing.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { loadVoice, makeStills, saveLastVideo, useExportWorld } from './support/fast-export-world.js';
import { dB, decodeSound, FULL_TONE, makeMusicFiles, mean, measuredSpans, NOT_MUSIC, rms, toneLevel } from './support/music-world.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({
  files: async (dir) => {
    await makeMusicFiles(dir);
    makeStills(dir);
  },
});

async function exportVideo(page, file) {
  const got = await page.evaluate(() => window.exportWorld.exportNow());
  assert.equal(got.failure, null);
  return saveLastVideo(page, join(suite.dir, file));
}

const musicNames = (page) => page.$$eval('#musicList .musicName', (names) => names.map((n) => n.textContent));

test('music under the voice: ducked in the speech runs, faded at the ends, the voice unchanged', async (t) => {
  await suite.open(t, async (page) => {
    await loadVoice(page, join(suite.dir, 'voice.wav'));
    await useExportWorld(page);
    await page.evaluate(async () => {
      const { set, stills } = window.exportWorld;
      const { plainLooks } = await import('/test-support/in-page.js');
      await stills();
      plainLooks();
      for (const [id, value] of Object.entries({ outRes: '720', fps: '24', renderRange: 'full' })) set(id, value);
    });
    const runs = await page.evaluate(() => window.exportWorld.S.runs);
    assert.equal(runs.length, 3, JSON.stringify(runs));
    const withoutMusic = await exportVideo(page, 'voice.mp4');

    await t.test('a music file is listed with its length; defaults as the controls show them', async () => {
      await page.setInputFiles('#musicInput', join(suite.dir, 'tone.wav'));
      await page.waitForSelector('#musicStatus.ok');
      assert.deepEqual(await musicNames(page), ['tone.wav']);
      assert.equal(await page.textContent('#musicList .musicLen'), '0:20');
      const shown = await page.evaluate(() => ['musicVol', 'musicDuck', 'musicDuckDb', 'musicFadeIn', 'musicFadeOut']
        .map((id) => { const c = document.getElementById(id); return c.type === 'checkbox' ? c.checked : c.value; }));
      assert.deepEqual(shown, ['25', true, '-12', '1.5', '1.5']);
      assert.deepEqual(await page.evaluate(() => window.exportWorld.S.music.settings),
        { volume: 25, duck: true, duckDb: -12, fadeIn: 1.5, fadeOut: 1.5 });
    });

    await t.test('a file that does not decode: a clear message, the list as it was', async () => {
      await page.setInputFiles('#musicInput', join(suite.dir, 'notes.mp3'));
      await page.waitForSelector('#musicStatus.bad');
      assert.equal(await page.textContent('#musicStatus'), NOT_MUSIC);
      assert.deepEqual(await musicNames(page), ['tone.wav']);
    });

    const withMusic = await exportVideo(page, 'music.mp4');
    const mix = await decodeSound(withMusic);
    const voiceOnly = await decodeSound(withoutMusic);
    const { speech, pauses } = measuredSpans(runs);
    assert.ok(speech.length >= 2 && pauses.length >= 3, JSON.stringify({ speech, pauses }));
    const level = (span) => toneLevel(mix, voiceOnly, span);
    const full = mean(pauses.map(level));

    await t.test('the music plays at its volume in the pauses and 12 dB lower inside the speech runs', () => {
      assert.ok(Math.abs(dB(full, FULL_TONE)) < 1, `full level ${full}`);
      for (const span of pauses) assert.ok(Math.abs(dB(level(span), full)) < 1, `pause ${span}`);
      for (const span of speech) {
        const down = dB(full, level(span));
        assert.ok(Math.abs(down - 12) <= 2, `run ${span}: ${down.toFixed(2)} dB down`);
      }
    });

    await t.test('the first and last 1.5 s fade', () => {
      const levels = (spans) => spans.map((span) => dB(level(span), full));
      const fadeIn = levels([[0, 0.3], [0.3, 0.6], [0.6, 0.9], [0.9, 1.2], [1.2, 1.5]]);
      const fadeOut = levels([[10.5, 10.8], [10.8, 11.1], [11.1, 11.4], [11.4, 11.7], [11.7, 12]]);
      assert.ok(fadeIn.every((level, i) => i === 0 || level > fadeIn[i - 1]), `rising: ${fadeIn}`);
      assert.ok(fadeOut.every((level, i) => i === 0 || level < fadeOut[i - 1]), `falling: ${fadeOut}`);
      assert.ok(fadeIn[0] < -12 && fadeOut.at(-1) < -12, `silent ends: ${fadeIn[0]}, ${fadeOut.at(-1)}`);
      // The middle of a straight fade is at half the gain.
      assert.ok(Math.abs(levels([[0.6, 0.9]])[0] - dB(0.5, 1)) < 1.5, `half-way in: ${levels([[0.6, 0.9]])}`);
    });

    await t.test('the voice is as loud as in the export without music', async () => {
      const notch = 'bandreject=f=440:width_type=h:width=80,bandreject=f=440:width_type=h:width=80';
      const [voiceNotched, mixNotched] = await Promise.all([decodeSound(withoutMusic, notch), decodeSound(withMusic, notch)]);
      const change = dB(rms(mixNotched, speech), rms(voiceNotched, speech));
      assert.ok(Math.abs(change) < 0.5, `voice level changed by ${change.toFixed(2)} dB`);
    });
  });
});
