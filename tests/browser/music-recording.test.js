// The real-time recording carries the same music as the export: a 440 Hz tone under the spoken
// voiceover, recorded through the live audio path into a WebM that ffmpeg decodes. The recorder's
// start and the playback drift by a few tens of milliseconds, so the levels are read with margins
// and a wider tolerance than the export's.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { loadVoice, solidScenes } from './support/playback-project.js';
import { dB, decodeSound, FULL_TONE, makeMusicFiles, mean, measuredSpans, toneLevel } from './support/music-world.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({ files: makeMusicFiles });

test('the real-time recording has the music ducked under the voice and faded at the ends', async (t) => {
  await suite.open(t, async (page) => {
    await loadVoice(page, join(suite.dir, 'voice.wav'));
    await solidScenes(page);
    await page.setInputFiles('#musicInput', join(suite.dir, 'tone.wav'));
    await page.waitForSelector('#musicStatus.ok');
    const runs = await page.evaluate(() => window.S.runs);
    await page.selectOption('#makeMode', 'record');
    await page.selectOption('#renderRange', 'full');
    const [download] = await Promise.all([page.waitForEvent('download', { timeout: 60000 }), page.click('#renderBtn')]);
    const file = join(suite.dir, 'recorded.webm');
    await download.saveAs(file);

    const sound = await decodeSound(file);
    const level = (span) => toneLevel(sound, null, span);
    const { speech, pauses } = measuredSpans(runs);
    const full = mean(pauses.map(level));
    assert.ok(Math.abs(dB(full, FULL_TONE)) < 1.5, `full level ${full}`);
    for (const span of speech) {
      const down = dB(full, level(span));
      assert.ok(Math.abs(down - 12) <= 3, `run ${span}: ${down.toFixed(2)} dB down`);
    }
    const start = dB(level([0, 0.3]), full);
    const end = dB(level([11.5, 11.8]), full);
    assert.ok(start < -10 && end < -10, `faded ends: ${start.toFixed(1)} dB, ${end.toFixed(1)} dB`);
  });
});
