// The model worker's message protocol, driven through the page's own worker request against the
// real worker source, with a fake inference library served in place of the package CDN.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { FAKE_LIBS, takeFakeAsrCalls, useFakeAsrLibrary } from './support/fake-asr-library.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();

// Sends the requests in order to one fresh model worker and answers, for each, the reply or the
// failure's message, the progress seen, and whether the sent buffer left the page. In a request,
// `audio: [n, v]` stands for n samples of value v, `data: [...]` for those bytes, and `idle` is the
// idle time-out used for it (not sent).
function requests(page, list) {
  return page.evaluate(async (list) => {
    const { makeModelWorker } = await import('/asr/model-worker.js');
    const { asrCall } = await import('/asr/asr-call.js');
    const worker = makeModelWorker();
    const out = [];
    for (const { idle = 20000, ...request } of list) {
      const msg = { ...request };
      if (request.audio) msg.audio = new Float32Array(request.audio[0]).fill(request.audio[1]);
      if (request.data) msg.data = Uint8Array.from(request.data);
      const sent = msg.audio ?? msg.data;
      const events = [];
      try {
        const reply = await asrCall(msg, (event) => events.push(event), idle, worker);
        out.push({ reply: reply.data ? { ...reply, data: [...reply.data] } : reply, events, handedOver: sent?.length === 0 });
      } catch (error) {
        out.push({ error: error.message, events });
      }
    }
    worker.terminate();
    return out;
  }, list);
}

const load = (fields = {}) => ({ type: 'load', model: 'Xenova/whisper-tiny.en', threads: 1, device: 'wasm', f16: false, libs: FAKE_LIBS, ...fields });
// Loaded from the public addresses, with no model cache to tell where the model came from.
const READY = { type: 'ready', sources: { engine: 'downloaded now', model: '' } };

test('the library comes from the first address that answers with the expected release', async (t) => {
  const [first, second] = FAKE_LIBS.map(({ url }) => url);
  const cases = [
    { requested: [first] },
    { unreachable: [first], requested: [first, second] },
    { tampered: [first], requested: [first, second] },
    { unreachable: [first, second], requested: [first, second], error: /^Could not download the speech engine from the internet \(.*transformers@3\.0\.2.*\)\.$/ },
    { tampered: [first, second], requested: [first, second], error: /^Could not download the speech engine from the internet \(.*transformers@3\.0\.2.* is not the expected release\)\.$/ },
  ];
  await suite.open(t, async (page) => {
    const library = await useFakeAsrLibrary(page, {});
    for (const { unreachable = [], tampered = [], requested, error } of cases) {
      Object.assign(library, { unreachable, tampered });
      library.requested = [];
      const [answer] = await requests(page, [load()]);
      if (error) assert.match(answer.error, error);
      else assert.deepEqual(answer.reply, READY);
      assert.deepEqual(library.requested, requested);
    }
  });
});

test('a speech load asks its device’s precisions, warms the graphics card up and is done once', async (t) => {
  const progress = [
    { status: 'initiate', name: 'm', file: 'encoder_model.onnx' },
    { status: 'progress', name: 'm', file: 'encoder_model.onnx', progress: 50, loaded: 500, total: 1000 },
    { status: 'ready', task: 'automatic-speech-recognition', model: 'm' },
  ];
  const forwarded = [
    { type: 'dl', status: 'initiate', file: 'encoder_model.onnx', loaded: 0, total: 0 },
    { type: 'dl', status: 'progress', file: 'encoder_model.onnx', loaded: 500, total: 1000 },
    { type: 'dl', status: 'ready', file: '', loaded: 0, total: 0 },
  ];
  const cases = [
    { fields: { device: 'wasm', threads: 3 }, threads: 3, dtype: 'q8' },
    { fields: { device: 'wasm', threads: undefined }, threads: 1, dtype: 'q8' },
    { fields: { device: 'webgpu', f16: true }, threads: 1, dtype: { encoder_model: 'fp16', decoder_model_merged: 'q4' } },
    { fields: { device: 'webgpu', f16: false }, threads: 1, dtype: { encoder_model: 'fp32', decoder_model_merged: 'q4' } },
  ];
  await suite.open(t, async (page) => {
    await useFakeAsrLibrary(page, { progress });
    for (const { fields, threads, dtype } of cases) {
      const onGpu = fields.device === 'webgpu';
      const answers = await requests(page, [load(fields), load(fields)]);
      assert.deepEqual(answers.map((a) => a.reply), [READY, READY]);
      assert.deepEqual(answers[0].events, onGpu ? [...forwarded, { type: 'dl', status: 'warmup' }] : forwarded);
      assert.deepEqual(answers[1].events, [], 'the second load reuses the pipeline');
      const calls = await takeFakeAsrCalls(page, onGpu ? 2 : 1);
      assert.deepEqual(calls[0], {
        call: 'pipeline', task: 'automatic-speech-recognition', model: 'Xenova/whisper-tiny.en',
        device: fields.device, dtype, allowLocalModels: false, threads,
      });
      // The warm-up is one second of silence on the card, and nothing on the processor.
      assert.deepEqual(calls.slice(1).map(({ device, samples, silent }) => ({ device, samples, silent })),
        onGpu ? [{ device: 'webgpu', samples: 16000, silent: true }] : []);
    }
  });
});

test('a run recognises the samples handed over and answers phrases with their times', async (t) => {
  const answer = {
    text: ' Hello there. How are you?',
    chunks: [{ timestamp: [0.5, 1.25], text: ' Hello there.' }, { timestamp: [1.5, null], text: ' How are you?' }],
  };
  await suite.open(t, async (page) => {
    await useFakeAsrLibrary(page, { answers: { 2.5: answer } });
    const answers = await requests(page, [
      load({ model: 'Xenova/whisper-base' }),
      { type: 'run', id: 3, audio: [40000, 0.25], language: 'urdu' },
      { type: 'run', id: 4, audio: [40000, 0.25], language: null },
      { type: 'run', id: 5, audio: [16000, 0.25] },
    ]);
    const phrases = [{ t: [0.5, 1.25], text: ' Hello there.' }, { t: [1.5, null], text: ' How are you?' }];
    assert.deepEqual(answers.slice(1).map((a) => [a.reply, a.handedOver]), [
      [{ type: 'result', id: 3, text: answer.text, chunks: phrases }, true],
      [{ type: 'result', id: 4, text: answer.text, chunks: phrases }, true],
      [{ type: 'result', id: 5, text: '', chunks: [] }, true],
    ]);
    const runs = (await takeFakeAsrCalls(page, 4)).slice(1);
    const timed = { return_timestamps: true, chunk_length_s: 30 };
    assert.deepEqual(runs.map(({ samples, first, options }) => ({ samples, first, options })), [
      { samples: 40000, first: 0.25, options: { ...timed, language: 'urdu', task: 'transcribe' } },
      { samples: 40000, first: 0.25, options: timed },
      { samples: 16000, first: 0.25, options: timed },
    ]);
  });
});

test('a worker that stays silent or crashes fails the request; progress keeps it alive', async (t) => {
  const IDLE = 1500;
  // The library is in the worker first, so only the request under test can be slow.
  const warm = { type: 'loadDepth', models: [['some/depth', 'q8']], libs: FAKE_LIBS };
  const slowProgress = Array.from({ length: 6 }, (_, i) => ({ status: 'progress', file: 'a.onnx', loaded: i, total: 6 }));
  const cases = [
    { script: { hang: 'load' }, answers: [{ error: 'the speech engine stopped responding' }] },
    { script: { hang: 'run' }, answers: [READY, { error: 'the speech engine stopped responding' }] },
    { script: { crash: 'run' }, answers: [READY, { error: /fake engine crashed/ }] },
    { script: { progress: slowProgress, progressGapMs: 400 }, answers: [READY, { type: 'result', id: 0, text: '', chunks: [] }] },
  ];
  await suite.open(t, async (page) => {
    const library = await useFakeAsrLibrary(page, {});
    for (const { script, answers } of cases) {
      library.script = script;
      const got = await requests(page, [warm, { ...load(), idle: IDLE }, { type: 'run', id: 0, audio: [1600, 0.1], idle: IDLE }]);
      assert.deepEqual(got[0].reply, READY);
      for (const [i, expected] of answers.entries()) {
        const { reply, error } = got[i + 1];
        if (expected.error instanceof RegExp) assert.match(error, expected.error);
        else if (expected.error) assert.equal(error, expected.error, JSON.stringify(script));
        else assert.deepEqual(reply, expected, JSON.stringify(script));
      }
    }
  });
});

test('work needs its load first; unknown requests are answered with an error', async (t) => {
  await suite.open(t, async (page) => {
    await useFakeAsrLibrary(page, {});
    const answers = await requests(page, [
      { type: 'run', id: 1, audio: [10, 0] },
      { type: 'depth', id: 2, data: [0, 0, 0, 0], w: 1, h: 1 },
      { type: 'matte', id: 3, data: [0, 0, 0, 0], w: 1, h: 1 },
      { type: 'paint', id: 4 },
    ]);
    assert.deepEqual(answers.map((a) => a.error), [
      'the speech model is not loaded',
      'the depth model is not loaded',
      'the background removal model is not loaded',
      'unsupported request: paint',
    ]);
  });
});

// A 3 × 1 picture, red 10, 20, 30 and green on the middle pixel only.
const PICTURE = [10, 0, 0, 255, 20, 200, 0, 255, 30, 0, 0, 255];

test('depth maps come from the first depth model that loads, one byte per pixel', async (t) => {
  await suite.open(t, async (page) => {
    await useFakeAsrLibrary(page, { depthFails: ['bad/one', 'bad/two'] });
    const [failed, none, loaded, again, depth] = await requests(page, [
      { type: 'loadDepth', models: [['bad/one', 'fp16'], ['bad/two', 'q8']], libs: FAKE_LIBS },
      { type: 'loadDepth', models: [], libs: FAKE_LIBS },
      { type: 'loadDepth', models: [['bad/one', 'fp16'], ['good/depth', 'q8']], device: 'webgpu', threads: 2, libs: FAKE_LIBS },
      { type: 'loadDepth', models: [['other/depth', 'q8']], libs: FAKE_LIBS },
      { type: 'depth', id: 7, data: PICTURE, w: 3, h: 1 },
    ]);
    assert.equal(failed.error, 'could not load bad/two');
    assert.equal(none.error, 'depth model failed to load');
    assert.deepEqual([loaded.reply, again.reply], [READY, READY]);
    assert.deepEqual(depth.reply, { type: 'result', id: 7, w: 3, h: 1, data: [10, 20, 30] });
    assert.ok(depth.handedOver);
    const calls = await takeFakeAsrCalls(page, 5);
    assert.deepEqual(calls.filter((c) => c.call === 'pipeline').map((c) => [c.model, c.dtype, c.device, c.threads]), [
      ['bad/one', 'fp16', 'wasm', 1], ['bad/two', 'q8', 'wasm', 1], ['bad/one', 'fp16', 'webgpu', 2], ['good/depth', 'q8', 'webgpu', 2],
    ]);
    assert.deepEqual(calls.find((c) => c.call === 'depth'), { call: 'depth', channels: 4, width: 3, height: 1 });
  });
});

test('a background mask comes from the pipeline, or from the model itself where the pipeline is missing', async (t) => {
  await suite.open(t, async (page) => {
    const library = await useFakeAsrLibrary(page, {});
    for (const matteDirect of [false, true]) {
      library.script = { matteDirect };
      const [loaded, mask] = await requests(page, [
        { type: 'loadMatte', libs: FAKE_LIBS },
        { type: 'matte', id: 9, data: PICTURE, w: 3, h: 1 },
      ]);
      assert.deepEqual(loaded.reply, READY);
      assert.deepEqual(mask.reply, { type: 'result', id: 9, w: 3, h: 1, data: [0, 255, 0] });
      assert.ok(mask.handedOver);
      const calls = await takeFakeAsrCalls(page, matteDirect ? 3 : 2);
      assert.deepEqual(calls.find((c) => c.call === 'matte'), { call: 'matte', channels: 3, width: 3, height: 1 });
      const asked = calls.filter((c) => c.call !== 'matte').map((c) => [c.call, c.model, c.dtype]);
      assert.deepEqual(asked, matteDirect
        ? [['pipeline', 'Xenova/modnet', 'fp32'], ['model', 'Xenova/modnet', 'fp32']]
        : [['pipeline', 'Xenova/modnet', 'fp32']]);
    }
  });
});
