// Transcription on the page: the speech engine's start on the graphics card or the processor, the
// voiceover cut into pieces and recognised in the real model worker (with a fake inference library
// in place of the package CDN), the phrases on the voiceover's clock, the switch to the processor
// when the card fails, and the "Transcribe voiceover" button from click to captions and scenes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fakeGpu, attachFakeAsr, takeFakeAsrCalls, useFakeAsrLibrary } from './support/fake-asr-library.js';
import { pageSuite } from './support/suite.js';
import { SENTENCES } from './support/voice-fixtures.js';

const suite = pageSuite({ voice: true });
const RATE = 16000;
const NO_WORDS = 'No words were recognised. Check that the right language is chosen, and that the voiceover is not silent.';

// A voiceover made up in the page: `duration` seconds whose sample at time t is t, so a piece's
// first sample tells where it was cut, with the given speech runs.
async function madeUpVoice(page, duration, runs) {
  await page.evaluate(async ({ duration, runs }) => {
    const { S } = await import('/core/state.js');
    Object.assign(S, {
      pcm: Float32Array.from({ length: Math.round(duration * 16000) }, (_, i) => i / 16000),
      duration,
      runs: runs.map(([s, e]) => ({ s, e })),
      env: new Float32Array(Math.ceil(duration / 0.02)),
      audioFile: new File(['x'], 'voice.wav', { lastModified: 1 }),
      transcript: null,
      transcriptKey: '',
    });
  }, { duration, runs });
}

async function choose(page, settings) {
  for (const [id, value] of Object.entries(settings)) await page.selectOption(`#${id}`, value);
}

// Runs `transcribe` with a stage callback; answers the stages, the transcript and its key, or the failure.
function transcribeInPage(page) {
  return page.evaluate(async () => {
    const { transcribe } = await import('/asr/transcribe.js');
    const { S } = await import('/core/state.js');
    const stages = [];
    try {
      await transcribe((text) => stages.push(text));
      return { stages, transcript: S.transcript, key: S.transcriptKey };
    } catch (error) {
      return { stages, error: error.message };
    }
  });
}

// Records every text the step's status line and progress labels show, and the bar's widths in percent.
async function watchProgress(page) {
  await page.evaluate(() => {
    window.shown = { alignStatus: [], asrLeft: [], asrRight: [], asrFill: [] };
    for (const id of Object.keys(window.shown)) {
      const el = document.getElementById(id);
      const read = id === 'asrFill' ? () => parseFloat(el.style.width) : () => el.textContent;
      new MutationObserver(() => window.shown[id].push(read())).observe(el, { childList: true, characterData: true, attributes: true });
    }
  });
}

const shown = (page) => page.evaluate(() => window.shown);
const recognitions = (calls) => calls.filter((c) => c.call === 'recognise');
const rounded = (t) => Math.round(t * 1000) / 1000;

// Speech 0–10, 12–25 and 27–40 s: pieces 0–25.3 and 26.8–40.3 s.
const THREE_RUNS = [[0, 10], [12, 25], [27, 40]];
const PIECES = [[0, 25.3], [26.8, 40.3]];
const samplesOf = ([a, b]) => Math.ceil(b * RATE) - Math.floor(a * RATE);
const ANSWERS = {
  25.3: {
    text: ' Bonjour à tous. Deux.',
    chunks: [
      { timestamp: [0.5, 3], text: '  Bonjour   à tous. ' },
      { timestamp: [4, 5], text: '[Musique]' },
      { timestamp: [null, 9], text: ' Deux.' },
    ],
  },
  13.5: { text: ' Trois. Quatre.', chunks: [{ timestamp: [0.2, 2.2], text: ' Trois.' }, { timestamp: [5, null], text: ' Quatre.' }] },
};
const SEGMENTS = [
  { start: 0.5, end: 3, text: 'Bonjour à tous.' },
  { start: 3, end: 9, text: 'Deux.' },
  { start: 27, end: 29, text: 'Trois.' },
  { start: 31.8, end: 40.3, text: 'Quatre.' },
];
const roundedSegments = (list) => list.map((s) => ({ start: rounded(s.start), end: rounded(s.end), text: s.text }));

test('the voiceover is recognised piece by piece and the phrases land on its clock', async (t) => {
  await suite.open(t, async (page) => {
    const progress = [
      { status: 'initiate', file: 'encoder_model.onnx' },
      { status: 'progress', file: 'encoder_model.onnx', loaded: 500000, total: 2000000 },
      { status: 'progress', file: 'decoder_model_merged.onnx', loaded: 1000000, total: 2000000 },
      { status: 'done', file: 'encoder_model.onnx' },
    ];
    await useFakeAsrLibrary(page, { answers: ANSWERS, progress });
    await fakeGpu(page, null);
    await madeUpVoice(page, 41, THREE_RUNS);
    await choose(page, { lang: 'french', asrSize: 'small' });
    await watchProgress(page);

    const { stages, transcript, key, error } = await transcribeInPage(page);
    assert.equal(error, undefined);
    assert.deepEqual(roundedSegments(transcript), SEGMENTS);
    assert.equal(key, 'voice.wav|1|1|Xenova/whisper-small|french');

    const calls = await takeFakeAsrCalls(page, 3);
    assert.deepEqual(calls[0], {
      call: 'pipeline', task: 'automatic-speech-recognition', model: 'Xenova/whisper-small',
      device: 'wasm', dtype: 'q8', allowLocalModels: false, threads: 1,
    });
    const forced = { return_timestamps: true, chunk_length_s: 30, language: 'french', task: 'transcribe' };
    assert.deepEqual(recognitions(calls).map(({ samples, first, options }) => ({ samples, first: rounded(first), options })),
      PIECES.map((piece) => ({ samples: samplesOf(piece), first: piece[0], options: forced })));

    const seen = await shown(page);
    const statuses = [
      'Starting the speech engine…',
      'Downloading the speech model (only the first time)… 25%',
      'Downloading the speech model (only the first time)… 38%',
      'Transcribing… 65% (0:25 of 0:38)',
      'Transcribing… 100% (0:38 of 0:38)',
    ];
    assert.deepEqual(seen.alignStatus, statuses);
    assert.deepEqual(stages, statuses.map((text) => (text.length > 42 ? `${text.slice(0, 40)}…` : text)));
    assert.deepEqual([...new Set(seen.asrFill)], [0, 25, 37.5, 65.2, 100]);
    // The last piece's label gives way to the closing one at once, so it is never seen.
    assert.deepEqual(seen.asrLeft.slice(0, -1), [
      'Downloading speech model 500 KB of 2.0 MB',
      'Downloading speech model 1.5 MB of 4.0 MB',
      'Transcribed 0:25 of 0:38',
    ]);
    assert.match(seen.asrLeft.at(-1), /^Done in \d+:\d\d — 4 phrases recognised$/);
    assert.deepEqual(seen.asrRight.slice(0, 2), ['one-time download', 'one-time download']);
    assert.match(seen.asrRight[2], /^about \d+:\d\d left$/);
    assert.equal(seen.asrRight.at(-1), '');
  });
});

test('the graphics card is used when it works, with a warm-up, and never with “Processor only”', async (t) => {
  await suite.open(t, async (page) => {
    await useFakeAsrLibrary(page, { answers: { '*': { text: 'Hi.', chunks: [] } } });
    await fakeGpu(page, { f16: true });
    await madeUpVoice(page, 6, [[0.5, 5.5]]);
    await choose(page, { lang: 'english', asrSize: 'tiny' });
    await watchProgress(page);

    assert.equal((await transcribeInPage(page)).error, undefined);
    assert.ok((await shown(page)).alignStatus.includes('Speech engine ready — using your graphics card (fast).'));
    assert.match((await shown(page)).asrLeft.at(-1), /^Done in \d+:\d\d — 1 phrases recognised \(using the graphics card\)$/);
    let calls = await takeFakeAsrCalls(page, 3);
    assert.deepEqual(calls[0], {
      call: 'pipeline', task: 'automatic-speech-recognition', model: 'Xenova/whisper-tiny.en', device: 'webgpu',
      dtype: { encoder_model: 'fp16', decoder_model_merged: 'q4' }, allowLocalModels: false, threads: 1,
    });
    // English uses the English-only model and sends no language.
    assert.deepEqual(recognitions(calls).map(({ device, samples, silent, options }) => ({ device, samples, silent, options })), [
      { device: 'webgpu', samples: RATE, silent: true, options: undefined },
      { device: 'webgpu', samples: samplesOf([0.3, 5.8]), silent: false, options: { return_timestamps: true, chunk_length_s: 30 } },
    ]);

    await choose(page, { asrDevice: 'cpu' });
    await page.evaluate(async () => { (await import('/core/state.js')).S.transcript = null; });
    const onProcessor = await transcribeInPage(page);
    assert.equal(onProcessor.error, undefined);
    calls = await takeFakeAsrCalls(page, 2);
    assert.deepEqual([calls[0].device, calls[0].dtype], ['wasm', 'q8']);
    assert.deepEqual(recognitions(calls).map((c) => c.device), ['wasm']);
    assert.equal(await page.evaluate(() => window.gpuAsked), 1, 'the card is asked for once per page');
  });
});

test('a card without 16-bit floats gets 32-bit encoder weights; no adapter means the processor', async (t) => {
  const cases = [
    { card: { f16: false }, device: 'webgpu', dtype: { encoder_model: 'fp32', decoder_model_merged: 'q4' } },
    { card: { adapter: false }, device: 'wasm', dtype: 'q8' },
  ];
  for (const { card, device, dtype } of cases) {
    await suite.open(t, async (page) => {
      await useFakeAsrLibrary(page, { answers: { '*': { text: 'Hi.', chunks: [] } } });
      await fakeGpu(page, card);
      await madeUpVoice(page, 6, [[0.5, 5.5]]);
      assert.equal((await transcribeInPage(page)).error, undefined);
      const [pipeline] = await takeFakeAsrCalls(page, 1);
      assert.deepEqual([pipeline.device, pipeline.dtype], [device, dtype]);
    });
  }
});

// Serves the page with the isolation headers the app's own server sends, on a machine of 6 cores.
async function isolatedPage(page) {
  await page.route(new URL('/', suite.url).href, async (route) => {
    const response = await route.fetch();
    const isolation = { 'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' };
    await route.fulfill({ response, headers: { ...response.headers(), ...isolation } });
  });
  await page.reload();
  await page.evaluate(() => Object.defineProperty(navigator, 'hardwareConcurrency', { configurable: true, value: 6 }));
}

test('a cross-origin isolated page recognises on several threads, or on one when that fails', async (t) => {
  await suite.open(t, async (page) => {
    const library = await useFakeAsrLibrary(page, { threads: 'fail', answers: { '*': { text: 'Hola.', chunks: [] } } });
    await isolatedPage(page);
    assert.equal(await page.evaluate(() => crossOriginIsolated), true);
    await attachFakeAsr(page);
    await fakeGpu(page, null);
    await madeUpVoice(page, 6, [[0.5, 5.5]]);
    // Another language: the multilingual model, which finds the language itself.
    await choose(page, { lang: 'auto' });
    await watchProgress(page);

    assert.equal((await transcribeInPage(page)).error, undefined);
    let calls = await takeFakeAsrCalls(page, 3);
    assert.deepEqual(calls.filter((c) => c.call === 'pipeline').map((c) => [c.model, c.threads]), [['Xenova/whisper-base', 5], ['Xenova/whisper-base', 1]]);
    assert.equal(recognitions(calls)[0].options.language, undefined);
    assert.match((await shown(page)).asrLeft.at(-1), /^Done in \d+:\d\d — 1 phrases recognised$/);

    library.script = { answers: { '*': { text: 'Hola.', chunks: [] } } };
    await page.evaluate(async () => { (await import('/core/state.js')).S.transcript = null; });
    assert.equal((await transcribeInPage(page)).error, undefined);
    calls = await takeFakeAsrCalls(page, 2);
    assert.deepEqual(calls.filter((c) => c.call === 'pipeline').map((c) => c.threads), [5]);
    assert.match((await shown(page)).asrLeft.at(-1), /^Done in \d+:\d\d — 1 phrases recognised \(using 5 processor cores\)$/);
  });
});

test('a failing graphics card hands the work to the processor and is not tried again', async (t) => {
  const wasmRuns = PIECES.map((piece) => ({ device: 'wasm', samples: samplesOf(piece), first: piece[0] }));
  const cases = [
    // Failing on a piece: that piece is sent again to the processor.
    { gpu: 'run', why: 'GPU device was lost', switched: true,
      runs: [{ device: 'webgpu', samples: RATE, first: 0 }, { ...wasmRuns[0], device: 'webgpu' }, ...wasmRuns] },
    { gpu: 'mute', why: 'the graphics card returned no words', switched: true,
      runs: [{ device: 'webgpu', samples: RATE, first: 0 }, { ...wasmRuns[0], device: 'webgpu' }, ...wasmRuns] },
    // Failing while the engine starts: the processor is the next attempt.
    { gpu: 'load', why: 'no WebGPU adapter', switched: false, runs: wasmRuns },
    { gpu: 'warmup', why: 'GPU device was lost', switched: false, runs: [{ device: 'webgpu', samples: RATE, first: 0 }, ...wasmRuns] },
  ];
  for (const { gpu, why, switched, runs } of cases) {
    await suite.open(t, async (page) => {
      const warnings = [];
      page.on('console', (msg) => msg.type() === 'warning' && warnings.push(msg.text()));
      await useFakeAsrLibrary(page, { answers: ANSWERS, gpu });
      await fakeGpu(page, { f16: true });
      await madeUpVoice(page, 41, THREE_RUNS);
      await choose(page, { lang: 'french' });
      await watchProgress(page);

      const { transcript, error } = await transcribeInPage(page);
      assert.equal(error, undefined, gpu);
      assert.deepEqual(roundedSegments(transcript), SEGMENTS);
      const calls = await takeFakeAsrCalls(page, runs.length + 2);
      assert.deepEqual(calls.filter((c) => c.call === 'pipeline').map((c) => c.device), ['webgpu', 'wasm'], gpu);
      assert.deepEqual(recognitions(calls).map(({ device, samples, first }) => ({ device, samples, first: rounded(first) })), runs, gpu);
      assert.equal((await shown(page)).alignStatus.includes('The graphics card could not do it — switching to the processor…'), switched, gpu);
      assert.equal(await page.evaluate(() => localStorage.getItem('sonavela.gpuBad')), '1');
      assert.ok(warnings.some((w) => w.startsWith('Sonavela: graphics card not used —') && w.includes(why)), warnings.join(' / '));

      if (gpu !== 'run') return;
      // The next page load remembers the failure and goes straight to the processor.
      await page.reload();
      await attachFakeAsr(page);
      await fakeGpu(page, { f16: true });
      await madeUpVoice(page, 41, THREE_RUNS);
      assert.equal((await transcribeInPage(page)).error, undefined);
      assert.deepEqual((await takeFakeAsrCalls(page, 3)).filter((c) => c.call === 'pipeline').map((c) => c.device), ['wasm']);
      assert.equal(await page.evaluate(() => window.gpuAsked), 0);
    });
  }
});

test('a card that hears nothing in a piece with little speech is believed', async (t) => {
  await suite.open(t, async (page) => {
    await useFakeAsrLibrary(page, { gpu: 'mute' });
    await fakeGpu(page, { f16: true });
    await madeUpVoice(page, 6, [[0.5, 3.5]]);
    assert.equal((await transcribeInPage(page)).error, NO_WORDS);
    const calls = await takeFakeAsrCalls(page, 3);
    assert.deepEqual(calls.filter((c) => c.call === 'pipeline').map((c) => c.device), ['webgpu']);
    assert.equal(await page.evaluate(() => localStorage.getItem('sonavela.gpuBad')), null);
  });
});

// Clicks the button and waits for its outcome: captions made (ok) or a failure (bad).
async function clickTranscribe(page) {
  await page.evaluate(() => { document.getElementById('alignStatus').className = 'status'; });
  await page.click('#alignBtn');
  await page.waitForSelector('#alignStatus.ok, #alignStatus.bad');
}
const status = async (page, id) => ({ text: await page.textContent(`#${id}`), kind: await page.getAttribute(`#${id}`, 'class') });

test('the button reports a stuck or crashed engine, and the next try starts a fresh one', async (t) => {
  await suite.open(t, async (page) => {
    const library = await useFakeAsrLibrary(page, { hang: 'run' });
    await fakeGpu(page, null);
    await madeUpVoice(page, 6, [[0.5, 5.5]]);
    await page.evaluate(async () => { (await import('/asr/idle-times.js')).idleOverride.ms = 4000; });

    await clickTranscribe(page);
    assert.deepEqual(await status(page, 'alignStatus'), { text: 'Transcription stopped: the speech engine stopped responding', kind: 'status bad' });
    assert.equal(await page.isEnabled('#alignBtn'), true);

    library.script = { crash: 'run' };
    await clickTranscribe(page);
    assert.match((await status(page, 'alignStatus')).text, /^Transcription stopped: .*fake engine crashed/);

    library.script = { answers: { '*': { text: 'Hello.', chunks: [] } } };
    await clickTranscribe(page);
    assert.equal((await status(page, 'alignStatus')).kind, 'status ok');
    assert.equal(library.requested.length, 3, 'each try loads the library in a fresh worker');
  });
});

test('the button refuses without a voiceover, on a page opened as a file, and when nothing is heard', async (t) => {
  await suite.open(t, async (page) => {
    const library = await useFakeAsrLibrary(page, { answers: { '*': { text: ' [Music] ', chunks: [] } } });
    await fakeGpu(page, null);
    await clickTranscribe(page);
    assert.deepEqual(await status(page, 'alignStatus'), { text: 'Transcription stopped: Choose the voiceover in step 1 first.', kind: 'status bad' });

    await madeUpVoice(page, 6, [[0.5, 5.5]]);
    await page.evaluate(async () => { (await import('/core/state.js')).S.mode = 'file'; });
    await clickTranscribe(page);
    assert.equal((await status(page, 'alignStatus')).text,
      'Transcription stopped: Transcription needs the page to be opened by the launcher. Close this tab and double-click “Start Sonavela.bat”.');
    assert.deepEqual(library.requested, []);

    await page.evaluate(async () => { (await import('/core/state.js')).S.mode = 'server'; });
    await clickTranscribe(page);
    assert.equal((await status(page, 'alignStatus')).text, `Transcription stopped: ${NO_WORDS}`);
    assert.equal(await page.evaluate(async () => (await import('/core/state.js')).S.transcript), null);
  });
});

test('“Transcribe voiceover” turns a spoken voiceover into captions and scenes, and reuses the transcript', async (t) => {
  await suite.open(t, async (page) => {
    // One phrase per spoken sentence, spread over the piece.
    const chunks = [
      { timestamp: [0, 1.2], text: ` ${SENTENCES[0]}` },
      { timestamp: [1.4, 3.6], text: ` ${SENTENCES[1]}` },
      { timestamp: [3.8, null], text: ` ${SENTENCES[2]}` },
    ];
    const library = await useFakeAsrLibrary(page, { answers: { '*': { text: SENTENCES.join(' '), chunks } } });
    await fakeGpu(page, null);
    await page.setInputFiles('#audioInput', `${suite.dir}/speech.wav`);
    await page.waitForSelector('#audioInfo.ok');
    await watchProgress(page);

    await clickTranscribe(page);
    const state = () => page.evaluate(async () => {
      const { S } = await import('/core/state.js');
      return { transcript: S.transcript, key: S.transcriptKey, captions: S.captions.map((c) => c.text), scenes: S.scenes.length, file: [S.audioFile.size, S.audioFile.lastModified] };
    });
    const made = await state();
    assert.deepEqual(made.transcript.map((s) => s.text), SENTENCES);
    assert.equal(made.key, `speech.wav|${made.file[0]}|${made.file[1]}|Xenova/whisper-base.en|english`);
    assert.equal(made.captions.join(' '), SENTENCES.join(' '));
    assert.ok(made.scenes > 0);
    assert.equal(await page.locator('#capList .capRow').count(), made.captions.length);
    assert.match((await status(page, 'alignStatus')).text, /^\d+ captions made from 3 recognised phrases\./);
    assert.deepEqual(await status(page, 'poolStatus'), { text: 'Scenes are ready. Now press “Make AI footage for all scenes” in step 5.', kind: 'status' });
    const seen = await shown(page);
    assert.equal(seen.asrFill.at(-1), 100);
    assert.match(seen.asrLeft.at(-1), /^Done in \d+:\d\d — 3 phrases recognised$/);
    assert.equal(await page.isEnabled('#alignBtn'), true);

    // The same file, model and language again: the transcript is reused; another language is not.
    await clickTranscribe(page);
    assert.equal((await status(page, 'alignStatus')).kind, 'status ok');
    await choose(page, { lang: 'spanish' });
    await clickTranscribe(page);
    const calls = recognitions(await takeFakeAsrCalls(page, 4));
    assert.deepEqual(calls.map((c) => c.options.language), [undefined, 'spanish']);
    assert.equal(library.requested.length, 2);
    assert.match((await state()).key, /\|Xenova\/whisper-base\|spanish$/);
  });
});
