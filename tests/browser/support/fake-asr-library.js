// A stand-in for the inference library, served in place of the package CDN so that the real model
// worker runs in the browser without the internet. The test chooses what it does with a script:
//   answers     { '<piece length in seconds, one decimal>' or '*': { text, chunks: [{ timestamp, text }] } }
//   progress    progress reports made while a model loads, `progressGapMs` apart
//   fail        message with which every model load fails
//   gpu         what the graphics card does wrong: 'load', 'warmup' or 'run' fail, 'mute' hears no words
//   threads     'fail' makes loads with more than one thread fail
//   hang        'load' (of the speech model) or 'run' never answers
//   crash       'run' throws outside any request, as a crashing engine does
//   depthFails  depth model ids that fail to load
//   matteDirect the background removal pipeline is missing, so the model is used directly
// Every model load and recognition is reported on the broadcast channel "fake-asr".
import { createHash } from 'node:crypto';
import { ASR_LIBS } from '../../../page/asr/libs.js';

// Runs inside the model worker, as the library module's body.
function fakeLibrary(script) {
  const channel = new BroadcastChannel('fake-asr');
  const report = (entry) => channel.postMessage(entry);
  const never = () => new Promise(() => {});
  const env = { allowLocalModels: true, backends: { onnx: { wasm: { numThreads: 0 } } } };

  class RawImage {
    constructor(data, width, height, channels) {
      Object.assign(this, { data, width, height, channels });
    }

    static fromTensor({ data, dims }) {
      const [channels, height, width] = dims;
      return new RawImage(data, width, height, channels);
    }

    // Nearest pixel, as a stand-in for real resampling.
    async resize(width, height) {
      const out = new Uint8Array(width * height * this.channels);
      for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
          const from = Math.floor((y * this.height) / height) * this.width + Math.floor((x * this.width) / width);
          for (let c = 0; c < this.channels; c++) out[(y * width + x) * this.channels + c] = this.data[from * this.channels + c];
        }
      }
      return new RawImage(out, width, height, this.channels);
    }
  }

  class Tensor {
    constructor(data, dims) {
      Object.assign(this, { data, dims });
    }

    get 0() {
      return new Tensor(this.data, this.dims.slice(1));
    }

    mul(k) {
      return new Tensor(Float32Array.from(this.data, (v) => v * k), this.dims);
    }

    to(type) {
      if (type !== 'uint8') throw new Error(`fake tensor: no ${type}`);
      return new Tensor(Uint8Array.from(this.data), this.dims);
    }
  }

  async function loading(options) {
    for (const info of script.progress ?? []) {
      if (script.progressGapMs) await new Promise((done) => setTimeout(done, script.progressGapMs));
      options?.progress_callback?.(info);
    }
    if (script.fail) throw new Error(script.fail);
  }

  function recogniser(device) {
    let calls = 0;
    return async (audio, options) => {
      calls++;
      const silent = audio.every((v) => v === 0);
      report({ call: 'recognise', device, samples: audio.length, first: audio[0], silent, options });
      if (device === 'webgpu' && script.gpu === 'warmup' && calls === 1) throw new Error('GPU device was lost');
      if (device === 'webgpu' && script.gpu === 'run' && calls > 1) throw new Error('GPU device was lost');
      if (script.hang === 'run') return never();
      if (script.crash === 'run') {
        setTimeout(() => {
          throw new Error('fake engine crashed');
        });
        return never();
      }
      if (device === 'webgpu' && script.gpu === 'mute') return { text: '', chunks: [] };
      const seconds = (audio.length / 16000).toFixed(1);
      return script.answers?.[seconds] ?? script.answers?.['*'] ?? { text: '', chunks: [] };
    };
  }

  function depthModel() {
    return async (image) => {
      report({ call: 'depth', channels: image.channels, width: image.width, height: image.height });
      // Two channels: the red of the picture, then a constant the worker must leave out.
      const data = new Uint8Array(image.width * image.height * 2);
      for (let i = 0; i < image.width * image.height; i++) [data[2 * i], data[2 * i + 1]] = [image.data[4 * i], 7];
      return { predicted_depth: null, depth: new RawImage(data, image.width, image.height, 2) };
    };
  }

  // The subject is wherever the picture is green.
  const isSubject = (image, i) => image.data[i * image.channels + 1] >= 128;

  function mattePipeline() {
    return async (image) => {
      report({ call: 'matte', channels: image.channels, width: image.width, height: image.height });
      const data = new Uint8Array(image.width * image.height * 4);
      for (let i = 0; i < image.width * image.height; i++) data[4 * i + 3] = isSubject(image, i) ? 255 : 0;
      return [new RawImage(data, image.width, image.height, 4)];
    };
  }

  async function pipeline(task, model, options = {}) {
    report({
      call: 'pipeline', task, model, device: options.device, dtype: options.dtype,
      allowLocalModels: env.allowLocalModels, threads: env.backends.onnx.wasm.numThreads,
    });
    await loading(options);
    if (task === 'automatic-speech-recognition') {
      if (script.hang === 'load') await never();
      if (options.device === 'webgpu' && script.gpu === 'load') throw new Error('no WebGPU adapter');
      if (script.threads === 'fail' && env.backends.onnx.wasm.numThreads > 1) throw new Error('threads are not allowed');
      return recogniser(options.device);
    }
    if (task === 'depth-estimation') {
      if (script.depthFails?.includes(model)) throw new Error(`could not load ${model}`);
      return depthModel();
    }
    if (task === 'background-removal' && !script.matteDirect) return mattePipeline();
    throw new Error(`Unsupported pipeline: ${task}`);
  }

  // The background removal model used directly: a processor that passes the picture on and a
  // model whose `output` is the mask as a tensor of shares [1, 1, height, width].
  const AutoModel = {
    async from_pretrained(model, options) {
      report({ call: 'model', model, dtype: options?.dtype });
      await loading(options);
      return async ({ input }) => {
        report({ call: 'matte', channels: input.channels, width: input.width, height: input.height });
        const shares = Float32Array.from({ length: input.width * input.height }, (_, i) => (isSubject(input, i) ? 1 : 0));
        return { output: new Tensor(shares, [1, 1, input.height, input.width]) };
      };
    },
  };
  const AutoProcessor = {
    async from_pretrained() {
      return async (image) => ({ pixel_values: image });
    },
  };

  return { env, pipeline, RawImage, AutoModel, AutoProcessor };
}

// The fake reads the test's script when a worker imports it, so its own bytes never change and
// one integrity text vouches for it, as for a real release.
const SCRIPT_URL = 'https://fake-asr.test/script.json';
const FAKE_SOURCE = `const script = await (await fetch(${JSON.stringify(SCRIPT_URL)})).json();
const lib = (${fakeLibrary})(script);
export const { env, pipeline, RawImage, AutoModel, AutoProcessor } = lib;`;

// The library addresses, vouching for the fake instead of the real releases.
export const FAKE_LIBS = ASR_LIBS.map(({ url }) => ({
  url,
  integrity: `sha384-${createHash('sha384').update(FAKE_SOURCE).digest('base64')}`,
}));
const FAKE_URLS = FAKE_LIBS.map(({ url }) => url);

// Serves the fake library at the library addresses for this page's workers. The returned object
// can be changed between workers: `script`; `unreachable`, the addresses that fail as without
// internet; `tampered`, the addresses that serve changed bytes; `requested` lists the addresses
// asked for. Calls reported by the fake collect in the
// page until taken.
export async function useFakeAsrLibrary(page, script = {}) {
  const library = { script, unreachable: [], tampered: [], requested: [] };
  const headers = { 'Access-Control-Allow-Origin': '*', 'Cache-Control': 'no-store' };
  await page.route((url) => FAKE_URLS.includes(url.href), (route) => {
    const url = route.request().url();
    library.requested.push(url);
    if (library.unreachable.includes(url)) return route.abort('internetdisconnected');
    const body = library.tampered.includes(url) ? `${FAKE_SOURCE}\n// changed` : FAKE_SOURCE;
    return route.fulfill({ status: 200, headers: { ...headers, 'Content-Type': 'text/javascript' }, body });
  });
  await page.route(SCRIPT_URL, (route) =>
    route.fulfill({ status: 200, headers: { ...headers, 'Content-Type': 'application/json' }, body: JSON.stringify(library.script) }));
  await attachFakeAsr(page);
  return library;
}

// Makes the page's library list vouch for the fake and collects the fake's reports in the page;
// needed again after the page reloads.
export async function attachFakeAsr(page) {
  await page.evaluate(async (libs) => {
    const { ASR_LIBS } = await import('/asr/libs.js');
    libs.forEach((lib, i) => Object.assign(ASR_LIBS[i], lib));
    window.fakeAsrCalls = [];
    window.fakeAsrChannel = new BroadcastChannel('fake-asr');
    window.fakeAsrChannel.onmessage = (e) => window.fakeAsrCalls.push(e.data);
  }, FAKE_LIBS);
}

// The calls reported so far, once at least `count` have arrived (reports travel apart from the
// worker's answers, so they may come a moment later); the list starts empty again.
export async function takeFakeAsrCalls(page, count = 0) {
  await page.waitForFunction((n) => window.fakeAsrCalls.length >= n, count);
  return page.evaluate(() => window.fakeAsrCalls.splice(0));
}

// What the page finds when it asks for the graphics card: no WebGPU at all (null), an adapter
// with or without 16-bit float shaders ({ f16 }), or no adapter ({ adapter: false }). The page's
// `gpuAsked` counts the requests for an adapter.
export async function fakeGpu(page, card) {
  await page.evaluate((card) => {
    window.gpuAsked = 0;
    const gpu = card && {
      requestAdapter: async () => {
        window.gpuAsked++;
        return card.adapter === false ? null : { features: new Set(card.f16 ? ['shader-f16'] : []) };
      },
    };
    Object.defineProperty(navigator, 'gpu', { configurable: true, value: gpu ?? undefined });
  }, card);
}
