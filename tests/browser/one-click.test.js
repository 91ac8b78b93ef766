// "Make video — one click" in Chromium, from a spoken voiceover to a downloaded MP4: transcription
// by the real model worker over a stand-in speech library, pictures from the free picture service
// answered by request routing (each one flat colour chosen by its seed, so a frame tells which
// picture it shows), the fast export, and ffprobe and ffmpeg reading the file back.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { takeFakeAsrCalls } from './support/fake-asr-library.js';
import { decodeErrors, probe } from './support/fast-export-world.js';
import {
  COLOUR_NAMES, ONE_LABEL, colourPictureFolder, oneClickDownload, oneClickIdle, projectNow, readyForOneClick,
} from './support/one-click-world.js';
import { WAITS_FOR_PAGE, failure, freePicture, pictureSuite } from './support/picture-world.js';
import { exportedColourAt, useStockPage } from './support/stock-world.js';

const world = pictureSuite({ voice: true });

const files = colourPictureFolder('sonavela-one-click-');

const colourOfSeed = (seed) => COLOUR_NAMES[Number(seed) % COLOUR_NAMES.length];
const paintBySeed = (request) => freePicture(files.pictures[colourOfSeed(new URL(request.url).searchParams.get('seed'))], 'image/png');
const ready = (page) => readyForOneClick(page, join(world.suite.dir, 'speech.wav'));
const recognitions = async (page) => (await takeFakeAsrCalls(page)).filter((call) => call.call === 'recognise').length;

const statusOf = (page, id) => page.evaluate((id) => {
  const el = document.getElementById(id);
  return { text: el.textContent, bad: el.classList.contains('bad') };
}, id);

test('one click makes a video that plays, each scene showing the picture its shot-list entry names', async (t) => {
  await world.open(t, async (page, { services }) => {
    await ready(page);
    services.script = paintBySeed;
    // A double click starts one run.
    const saved = await oneClickDownload(page, () => page.dblclick('#oneClick'));
    const file = join(files.dir, 'made.mp4');
    await saved.saveAs(file);

    assert.match(saved.suggestedFilename(), /^brovik-\d{8}-\d{4}\.mp4$/);
    const labels = await page.evaluate(() => window.labels);
    const firsts = ['1/5 Transcribing…', '2/5 Building scenes…', '3/5 Making AI footage…', '4/5 Exporting…', '5/5 Saving…', 'Done — saved', ONE_LABEL];
    const at = firsts.map((label) => labels.indexOf(label));
    assert.ok(at.every((k, n) => k >= 0 && (n === 0 || k > at[n - 1])), labels.join(' | '));
    assert.ok(labels.some((label) => /^4\/5 Exporting \d/.test(label)), labels.join(' | '));
    assert.equal(await page.isEnabled('#oneClick'), true);
    assert.ok(await recognitions(page) > 0);

    const made = await projectNow(page);
    assert.equal(made.transcript, 3);
    assert.ok(made.scenes.length >= 2 && made.scenes.every((scene) => Number.isInteger(scene.clip?.aiSeed)), JSON.stringify(made.scenes));
    const found = await probe(file);
    assert.deepEqual([found.video.codec, found.audio.codec], ['h264', 'opus']);
    assert.equal(found.video.frames, Math.round(made.duration * 30));
    assert.ok(Math.abs(found.audio.duration - made.duration) < 0.05, `sound ${found.audio.duration} s for ${made.duration} s of voice`);
    assert.equal(await decodeErrors(file), '');
    const shown = made.scenes.map((scene) => exportedColourAt(file, (scene.start + scene.end) / 2));
    assert.deepEqual(shown, made.scenes.map((scene) => colourOfSeed(scene.clip.aiSeed)));

    // A second press reuses everything: no picture is asked for again.
    const asked = services.asked.length;
    await oneClickDownload(page);
    assert.equal(services.asked.length, asked);
    assert.deepEqual((await projectNow(page)).scenes, made.scenes);
  });
});

test('without a voiceover, and when every picture service fails, the run stops with the reason and keeps what it made', async (t) => {
  await world.open(t, async (page, { services }) => {
    await useStockPage(page);
    await page.click('#oneClick');
    await oneClickIdle(page);
    assert.deepEqual(await statusOf(page, 'renderStatus'), { text: 'Choose your voiceover in step 1 first.', bad: true });

    await ready(page);
    services.script = () => failure(503, 'the painter is asleep');
    await page.click('#oneClick');
    await page.waitForFunction(() => document.getElementById('renderStatus').textContent.startsWith('No AI footage could be made.'), null, WAITS_FOR_PAGE);
    await oneClickIdle(page);
    assert.equal((await statusOf(page, 'renderStatus')).bad, true);
    const kept = await projectNow(page);
    assert.deepEqual([kept.transcript, kept.pool], [3, 0]);
    assert.ok(kept.captions > 0 && kept.scenes.length > 0);
    assert.ok(await recognitions(page) > 0);

    // Once the service is back, the next press recognises nothing again and finishes.
    services.script = paintBySeed;
    await oneClickDownload(page);
    assert.equal(await recognitions(page), 0);
    const finished = await projectNow(page);
    assert.deepEqual(finished.scenes.map(({ start, end }) => ({ start, end })), kept.scenes.map(({ start, end }) => ({ start, end })));
    assert.ok(finished.scenes.every((scene) => Number.isInteger(scene.clip?.aiSeed)));
  });
});
