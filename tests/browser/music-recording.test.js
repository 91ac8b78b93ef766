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
    // A moment of stalled playback in a loaded machine silences a run's stretch of both voice and
    // music: every run is held down, and the runs' median is the ducking's depth.
    const downs = speech.map((span) => dB(full, level(span)));
    const median = [...downs].sort((a, b) => a - b)[Math.floor(downs.length / 2)];
    const shown = downs.map((d) => d.toFixed(2)).join(', ');
    assert.ok(downs.every((down) => down >= 9), `runs ${shown} dB down`);
    assert.ok(Math.abs(median - 12) <= 3, `runs ${shown} dB down`);
    const start = dB(level([0, 0.3]), full);
    const end = dB(level([11.5, 11.8]), full);
    assert.ok(start < -10 && end < -10, `faded ends: ${start.toFixed(1)} dB, ${end.toFixed(1)} dB`);
  });
});

test('the Studio’s Audio panel lists the music and drives the same settings as step 1', async (t) => {
  await suite.open(t, async (page) => {
    await page.evaluate(async () => (await import('/studio/start-screen.js')).edShowStart(false));
    await page.click('#edRail [data-tab="audio"]');
    await page.setInputFiles('#musicInput', join(suite.dir, 'tone.wav'));
    await page.waitForSelector('#edPanel .musicRow');
    assert.deepEqual(await page.$$eval('#edPanel .musicRow span', (spans) => spans.map((s) => s.textContent)), ['tone.wav', '0:20']);

    await page.$eval('#edPanel input[data-bind="musicVol"]', (slider) => {
      slider.value = '60';
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await page.click('#edPanel input[data-bind="musicDuck"]');
    const got = await page.evaluate(async () => ({
      settings: (await import('/core/state.js')).S.music.settings,
      classic: [document.getElementById('musicVol').value, document.getElementById('musicVolLbl').textContent, document.getElementById('musicDuck').checked],
      stored: JSON.parse(localStorage.getItem('sonavela.music')),
    }));
    assert.deepEqual(got.settings, { volume: 60, duck: false, duckDb: -12, fadeIn: 1.5, fadeOut: 1.5 });
    assert.deepEqual(got.classic, ['60', '60%', false]);
    assert.deepEqual(got.stored, got.settings);

    await page.evaluate(async () => {
      const { musicToPlain } = await import('/music/music-state.js');
      window.kept = musicToPlain((await import('/core/state.js')).S.music);
    });
    await page.click('#edPanel .musicRemove');
    await page.waitForSelector('#edPanel .musicNone');
    assert.equal(await page.textContent('#musicList'), 'No background music.');

    // A project's music comes back from its plain data: the files decoded again, the settings shown.
    const back = await page.evaluate(async () => {
      await (await import('/music/music-controls.js')).loadMusic(window.kept);
      const { S } = await import('/core/state.js');
      return { files: S.music.files.map((f) => [f.name, f.buffer?.sampleRate, Math.round(f.buffer?.duration)]), volume: document.getElementById('musicVol').value };
    });
    assert.deepEqual(back, { files: [['tone.wav', 48000, 20]], volume: '60' });
    assert.deepEqual(await page.$$eval('#edPanel .musicRow span', (spans) => spans.map((s) => s.textContent)), ['tone.wav', '0:20']);
  }, { studio: true });
});
