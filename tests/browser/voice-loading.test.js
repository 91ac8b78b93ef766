// Loading real voiceovers in Chromium: decoding to 16 kHz mono, the envelope, the speech runs,
// the status lines and the waveform strip.
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import { test } from 'node:test';
import { fmtTime } from '../../page/core/format.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({ voice: true });

// Runs the page's own loadAudio on served fixtures; a later name starts `gapMs` after the one
// before it, without waiting for it to finish.
function loadInPage(page, names, gapMs = 0) {
  return page.evaluate(async ({ names, gapMs }) => {
    const { loadAudio } = await import('/voice/load-audio.js');
    const files = await Promise.all(names.map(async (name) => new File([await (await fetch(`/files/${name}`)).arrayBuffer()], name)));
    const loads = [];
    for (const file of files) {
      if (loads.length && gapMs) await new Promise((r) => setTimeout(r, gapMs));
      loads.push(loadAudio(file));
    }
    await Promise.all(loads);
  }, { names, gapMs });
}

// What the page state says about the loaded voiceover.
function voiceState(page) {
  return page.evaluate(async () => {
    const { S } = await import('/core/state.js');
    const { speechRuns, analysisSettings } = await import('/voice/speech-runs.js');
    const text = (id) => document.getElementById(id).textContent;
    const player = document.getElementById('audioEl');
    return {
      file: S.audioFile?.name,
      playerSize: S.audioURL && player.src === S.audioURL ? (await (await fetch(S.audioURL)).blob()).size : -1,
      rate: S.pcmRate,
      samples: S.pcm?.length ?? 0,
      frames: S.env?.length ?? 0,
      frameSec: S.frameSec,
      duration: S.duration,
      loudest: S.env ? Math.max(...S.env) : 0,
      runs: S.runs,
      runsOfThisEnvelope: S.env ? JSON.stringify(speechRuns(S.env, S.frameSec, analysisSettings(8, 300))) === JSON.stringify(S.runs) : false,
      audioInfo: text('audioInfo'),
      audioInfoClass: document.getElementById('audioInfo').className,
      vadStats: text('vadStats'),
      vadStatsClass: document.getElementById('vadStats').className,
    };
  });
}

test('a spoken voiceover chosen in step 1 loads, reports its speech and draws its waveform', async (t) => {
  await suite.open(t, async (page) => {
    await page.setInputFiles('#audioInput', `${suite.fixtures.dir}/speech.wav`);
    await page.waitForSelector('#audioInfo.ok');
    const seconds = suite.fixtures.seconds('speech.wav');
    const state = await voiceState(page);
    assert.equal(state.audioInfo, `Loaded “speech.wav” — ${fmtTime(seconds)} long. Next: press “Make video — one click” in step 7 (or “Transcribe voiceover” in step 2 to do it step by step).`);
    assert.equal(state.file, 'speech.wav');
    assert.equal(await page.inputValue('#audioInput'), '', 'the input is cleared so the same file can be chosen again');
    assert.ok(state.playerSize > 0, 'the audio element plays the chosen file');
    assert.equal(state.rate, 16000);
    assert.ok(Math.abs(state.samples - seconds * 16000) < 16000 * 0.01, `${state.samples} samples for ${seconds} s`);
    assert.ok(Math.abs(state.duration - seconds) < 0.01);
    assert.equal(state.frames, Math.ceil(state.samples / 320));
    assert.equal(state.frameSec, 0.02);
    assert.equal(state.loudest, 1);

    const [, speech, phrases, pauses] = /^Speech: (\d+:\d\d) of (?:\d+:\d\d) in (\d+) phrases, separated by (\d+) pauses\.$/.exec(state.vadStats) ?? [];
    assert.ok(speech, state.vadStats);
    assert.equal(state.vadStatsClass, 'status ok');
    assert.equal(Number(phrases), state.runs.length);
    assert.equal(Number(pauses), state.runs.length - 1);
    assert.ok(state.runs.length >= 3, 'the three spoken sentences are apart');
    assert.ok(state.runsOfThisEnvelope);
    for (const [i, run] of state.runs.entries()) {
      assert.ok(run.e - run.s >= 0.12 && run.e <= state.duration + 0.02, JSON.stringify(run));
      if (i) assert.ok(run.s - state.runs[i - 1].e >= 0.3, 'runs are a pause gap apart');
    }

    // The strip is drawn with a column per device pixel: speech in the accent colour, pauses in grey.
    const wave = await page.evaluate(() => {
      const canvas = document.getElementById('wave');
      const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      const colours = new Set();
      for (let i = 0; i < data.length; i += 4) colours.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
      return { width: canvas.width, shown: canvas.clientWidth, height: canvas.height, colours: [...colours] };
    });
    assert.equal(wave.width, Math.max(200, Math.round(wave.shown)));
    assert.equal(wave.height, 110);
    for (const colour of ['139,92,246', '58,63,71', '11,12,14', '255,255,255']) assert.ok(wave.colours.includes(colour), colour);
  });
});

test('a file dropped on the drop zone loads, and choosing the same file again loads it again', async (t) => {
  await suite.open(t, async (page) => {
    const drop = await page.evaluateHandle(async () => {
      const bytes = await (await fetch('/files/silent.wav')).arrayBuffer();
      const transfer = new DataTransfer();
      transfer.items.add(new File([bytes], 'dropped.wav'));
      return transfer;
    });
    await page.dispatchEvent('#audioDrop', 'drop', { dataTransfer: drop });
    await page.waitForSelector('#audioInfo.ok');
    assert.equal((await voiceState(page)).file, 'dropped.wav');

    const urls = [];
    for (let i = 0; i < 2; i++) {
      await page.setInputFiles('#audioInput', `${suite.fixtures.dir}/speech.wav`);
      await page.waitForFunction((seen) => {
        const info = document.getElementById('audioInfo');
        return info.classList.contains('ok') && info.textContent.includes('speech.wav') && !seen.includes(document.getElementById('audioEl').src);
      }, urls);
      urls.push(await page.evaluate(() => document.getElementById('audioEl').src));
    }
    assert.equal(new Set(urls).size, 2);
  });
});

test('a stereo 48 kHz file becomes the mean of its channels at 16 kHz', async (t) => {
  await suite.open(t, async (page) => {
    await loadInPage(page, ['mono48.wav']);
    const mono = await page.evaluate(async () => Array.from((await import('/core/state.js')).S.pcm));
    await loadInPage(page, ['stereo48.wav']);
    const state = await voiceState(page);
    const stereo = await page.evaluate(async () => Array.from((await import('/core/state.js')).S.pcm));
    assert.equal(state.rate, 16000);
    assert.equal(stereo.length, mono.length);
    assert.ok(Math.abs(stereo.length - suite.fixtures.seconds('stereo48.wav') * 16000) <= 16);
    assert.equal(state.frames, Math.ceil(stereo.length / 320));
    // The right channel is silent, so the mean is half the left.
    let loudest = 0;
    let worst = 0;
    for (let i = 0; i < mono.length; i++) {
      loudest = Math.max(loudest, Math.abs(mono[i]));
      worst = Math.max(worst, Math.abs(stereo[i] - mono[i] / 2));
    }
    assert.ok(loudest > 0.2, `the speech is loud enough to tell: ${loudest}`);
    assert.ok(worst < 1e-3, `largest difference from half the left channel: ${worst}`);
  });
});

test('a silent file finds no speech and says so', async (t) => {
  await suite.open(t, async (page) => {
    await loadInPage(page, ['silent.wav']);
    const state = await voiceState(page);
    assert.equal(state.audioInfoClass, 'status ok');
    assert.equal(state.vadStats, 'Speech: 0:00 of 0:02 in 0 phrases, separated by 0 pauses. No speech found — lower the silence floor.');
    assert.equal(state.vadStatsClass, 'status bad');
    assert.equal(state.loudest, 0);
    assert.deepEqual(state.runs, []);
  });
});

test('a file the browser cannot decode shows its message and leaves no old voiceover behind', async (t) => {
  await suite.open(t, async (page) => {
    await loadInPage(page, ['speech.wav']);
    await page.setInputFiles('#audioInput', `${suite.fixtures.dir}/notes.mp3`);
    await page.waitForSelector('#audioInfo.bad');
    const state = await voiceState(page);
    assert.equal(state.audioInfo, 'The browser could not decode “notes.mp3”. Save or export the voiceover as MP3 or WAV and try again.');
    assert.equal(state.file, 'notes.mp3');
    assert.deepEqual([state.samples, state.frames, state.duration, state.runs], [0, 0, 0, []]);
    assert.equal(state.vadStats, '');
  });
});

test('a second file chosen while the first is still loading is the only one left', async (t) => {
  const cases = [
    ['long.wav', 'speech.wav', 0],
    ['long.wav', 'speech.wav', 15],
    ['long.wav', 'speech.wav', 60],
    ['speech.wav', 'long.wav', 0],
    ['speech.wav', 'long.wav', 15],
    ['notes.mp3', 'speech.wav', 0],
    ['speech.wav', 'notes.mp3', 5],
  ];
  await suite.open(t, async (page) => {
    for (const [first, second, gapMs] of cases) {
      const name = `${first} then ${second} after ${gapMs} ms`;
      await loadInPage(page, [first, second], gapMs);
      const state = await voiceState(page);
      assert.equal(state.file, second, name);
      assert.equal(state.playerSize, statSync(`${suite.fixtures.dir}/${second}`).size, name);
      if (second === 'notes.mp3') {
        assert.equal(state.audioInfoClass, 'status bad', name);
        assert.deepEqual([state.samples, state.frames, state.runs], [0, 0, []], name);
        continue;
      }
      const seconds = suite.fixtures.seconds(second);
      assert.match(state.audioInfo, new RegExp(`^Loaded “${second}” — ${fmtTime(seconds)} long`), name);
      assert.ok(Math.abs(state.samples - seconds * 16000) < 16000 * 0.01, `${name}: ${state.samples} samples`);
      assert.ok(Math.abs(state.duration - seconds) < 0.01, name);
      assert.equal(state.frames, Math.ceil(state.samples / 320), name);
      assert.ok(state.runsOfThisEnvelope, name);
      assert.match(state.vadStats, new RegExp(` of ${fmtTime(seconds)} in ${state.runs.length} phrases`), name);
    }
  });
});

test('Re-analyze applies the clamped settings; a running render keeps the voiceover', async (t) => {
  await suite.open(t, async (page) => {
    await loadInPage(page, ['speech.wav']);
    const before = await voiceState(page);

    // A floor typed as 95 is used as 90 %: only the loudest frames are speech.
    await page.fill('#silenceFloor', '95');
    await page.click('#reanalyze');
    const loudOnly = await voiceState(page);
    const expected = await page.evaluate(async () => {
      const { S } = await import('/core/state.js');
      const { speechRuns } = await import('/voice/speech-runs.js');
      return speechRuns(S.env, S.frameSec, { floor: 0.9, gap: 0.3 });
    });
    assert.deepEqual(loudOnly.runs, expected);
    assert.ok(loudOnly.runs.length < before.runs.length);
    assert.equal(loudOnly.vadStatsClass, 'status warn');
    assert.match(loudOnly.vadStats, / Very little speech found — try lowering the silence floor\.$/);

    // A gap long enough to bridge every pause gives one phrase; text that is no number is the default.
    await page.fill('#silenceFloor', '8');
    await page.fill('#pauseGap', '9000');
    await page.click('#reanalyze');
    assert.equal((await voiceState(page)).runs.length, 1);
    await page.evaluate(() => { document.getElementById('pauseGap').value = 'abc'; });
    await page.click('#reanalyze');
    assert.deepEqual((await voiceState(page)).runs, before.runs);

    await page.evaluate(async () => { (await import('/core/state.js')).S.rendering = true; });
    await loadInPage(page, ['long.wav']);
    const during = await voiceState(page);
    assert.equal(during.audioInfo, 'A render is running. Wait for it to finish before changing the voiceover.');
    assert.equal(during.audioInfoClass, 'status warn');
    assert.equal(during.file, 'speech.wav');
    assert.equal(during.samples, before.samples);
  });
});
