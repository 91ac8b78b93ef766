// Preview playback on the page: the picture follows the voiceover's clock, seeking by slider and
// waveform, the start-from-zero rule near the end, the voiceover's end, and the refusals.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fmtTime } from '../../page/core/format.js';
import { loadVoice, previewCorner, SCENE_COLOURS, SECOND_SCENE_AT, solidScenes } from './support/playback-project.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({ voice: true });

const state = (page) => page.evaluate(async () => {
  const { S } = await import('/core/state.js');
  const audio = document.getElementById('audioEl');
  return {
    scrubT: S.scrubT, playing: S.playing, duration: S.duration, audioAt: audio.currentTime, audioPaused: audio.paused,
    button: document.getElementById('playBtn').textContent, label: document.getElementById('timeLbl').textContent,
    slider: document.getElementById('scrub').value, sliderMax: document.getElementById('scrub').max,
  };
});

const scrubPast = (page, t) => page.waitForFunction((t) => window.S.scrubT > t, t);

const seek = (page, t) => page.evaluate(async (t) => (await import('/playback/seek.js')).seekPreview(t), t);

const near = (actual, expected, tolerance, label) =>
  assert.ok(actual.every((v, k) => Math.abs(v - expected[k]) <= tolerance), `${label}: ${actual} vs ${expected}`);

test('play, then pause: the preview time and picture follow the voiceover clock', async (t) => {
  await suite.open(t, async (page) => {
    // Long enough that a slow machine cannot reach the end between the clicks.
    await loadVoice(page, `${suite.dir}/long.wav`);
    const loaded = await state(page);
    assert.equal(loaded.scrubT, 0);
    assert.equal(loaded.sliderMax, String(Math.round(loaded.duration * 10)));
    await solidScenes(page);

    await page.click('#playBtn');
    await scrubPast(page, SECOND_SCENE_AT + 0.3);
    const playing = await state(page);
    assert.equal(playing.playing, true);
    assert.equal(playing.button, 'Pause preview');
    near(await previewCorner(page), SCENE_COLOURS[1], 3, 'second scene while playing');

    await page.click('#playBtn');
    const paused = await state(page);
    assert.equal(paused.playing, false);
    assert.equal(paused.audioPaused, true);
    assert.equal(paused.button, 'Play preview');
    // The last tick took the audio's position, so the time is never ahead of the paused clock.
    assert.ok(paused.scrubT > SECOND_SCENE_AT && paused.scrubT <= paused.audioAt, `${paused.scrubT} vs ${paused.audioAt}`);
    await page.waitForTimeout(300);
    assert.equal((await state(page)).scrubT, paused.scrubT, 'the time holds while paused');
    assert.equal(paused.label, `${fmtTime(paused.scrubT)} / ${fmtTime(paused.duration)}`);
    assert.equal(paused.slider, String(Math.round(paused.scrubT * 10)));

    // Playing again carries on from where it paused.
    await page.click('#playBtn');
    await scrubPast(page, paused.scrubT + 0.2);
    const resumed = await state(page);
    assert.ok(resumed.audioAt > paused.scrubT, `resumed at ${resumed.audioAt}`);
    await page.click('#playBtn');
  });
});

test('play near the end starts from the beginning; the voiceover ending stops the preview', async (t) => {
  await suite.open(t, async (page) => {
    await loadVoice(page, `${suite.dir}/speech.wav`);
    await solidScenes(page);
    const { duration } = await state(page);

    await seek(page, duration - 0.1);
    await page.click('#playBtn');
    await page.waitForFunction(() => window.S.playing);
    const restarted = await state(page);
    assert.ok(restarted.audioAt < 1, `started at ${restarted.audioAt}`);
    await page.click('#playBtn');

    await seek(page, duration - 0.5);
    await page.click('#playBtn');
    await page.waitForFunction(() => window.S.playing);
    assert.ok((await state(page)).audioAt >= duration - 0.5, 'played on from the chosen time');
    await page.waitForFunction(() => !window.S.playing);
    const ended = await state(page);
    assert.equal(ended.button, 'Play preview');
    assert.ok(ended.scrubT > duration - 0.5);
  });
});

test('the slider and a click on the waveform move the preview time, within the voiceover', async (t) => {
  await suite.open(t, async (page) => {
    const slide = (value) => page.$eval('#scrub', (el, value) => {
      el.value = String(value);
      el.dispatchEvent(new Event('input'));
    }, value);
    // No voiceover: the time stays at 0 and the waveform ignores clicks.
    await slide(25);
    assert.equal((await state(page)).scrubT, 0);

    await loadVoice(page, `${suite.dir}/speech.wav`);
    await solidScenes(page);
    const { duration } = await state(page);
    for (const [value, want] of [[25, 2.5], [7, 0.7]]) {
      await slide(value);
      const got = await state(page);
      assert.ok(Math.abs(got.scrubT - want) < 1e-9, `slider ${value}: ${got.scrubT}`);
      assert.equal(got.label, `${fmtTime(want)} / ${fmtTime(duration)}`);
    }
    for (const [asked, want] of [[duration + 3, duration], [-2, 0]]) {
      await seek(page, asked);
      assert.equal((await state(page)).scrubT, want, `seek to ${asked}`);
    }
    await slide(25);
    near(await previewCorner(page), SCENE_COLOURS[1], 3, 'picture at 2.5 s');
    await slide(10);
    near(await previewCorner(page), SCENE_COLOURS[0], 3, 'picture at 1 s');

    const box = await page.locator('#wave').boundingBox();
    for (const share of [0.25, 0.75]) {
      await page.mouse.click(box.x + box.width * share, box.y + box.height / 2);
      const { scrubT } = await state(page);
      assert.ok(Math.abs(scrubT - share * duration) < duration / box.width * 2, `click at ${share}: ${scrubT}`);
      // The waveform's playhead (a white column) is drawn where the click went.
      const headAt = await page.evaluate(() => {
        const canvas = document.getElementById('wave');
        const { data } = canvas.getContext('2d').getImageData(0, 1, canvas.width, 1);
        for (let x = 0; x < canvas.width; x++) if (data[x * 4] === 255 && data[x * 4 + 1] === 255 && data[x * 4 + 2] === 255) return x / canvas.width;
        return -1;
      });
      assert.ok(Math.abs(headAt - share) < 0.01, `playhead at ${headAt}`);
    }
  });
});

test('play without a voiceover, or refused by the browser, says why and stays stopped', async (t) => {
  await suite.open(t, async (page) => {
    const cases = [
      [null, 'Choose a voiceover in step 1 to play the preview.'],
      ['speech.wav', 'The browser blocked playback. Click “Play preview” again.'],
    ];
    for (const [voice, message] of cases) {
      if (voice) {
        await loadVoice(page, `${suite.dir}/${voice}`);
        await page.$eval('#audioEl', (el) => { el.play = () => Promise.reject(new DOMException('no gesture', 'NotAllowedError')); });
      }
      await page.click('#playBtn');
      await page.waitForFunction((message) => document.getElementById('renderStatus').textContent === message, message);
      assert.equal(await page.getAttribute('#renderStatus', 'class'), 'status warn');
      const after = await state(page);
      assert.equal(after.playing, false);
      assert.equal(after.button, 'Play preview');
    }
  });
});
