// Depth maps for AI pictures: from the depth model in its own worker when it runs here, else the
// built-in guess. The model is loaded once per page; after its first failure every later picture
// takes the guess.
import { asrCall } from '../asr/asr-call.js';
import { downloadTracker } from '../asr/download-progress.js';
import { gpuCheck } from '../asr/gpu.js';
import { idleFor } from '../asr/idle-times.js';
import { makeModelWorker } from '../asr/model-worker.js';
import { workerSources } from '../asr/worker-sources.js';
import { sourceSize } from '../core/media-cover.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { blurDepth, reducedSize, simpleDepthMap } from './depth-maps.js';
import { depthThreads, depthTries, downloadText, MODEL_FAILED, NEEDS_LAUNCHER } from './depth-plan.js';

const MODEL_SIDE = 512;
const STATUS = 'aiStatus';

let depthWorker = null;
let loading = null;
let requests = 0;

function newDepthWorker() {
  depthWorker?.terminate();
  depthWorker = makeModelWorker();
  return depthWorker;
}

async function loadOnce() {
  if (location.protocol === 'file:') throw new Error(NEEDS_LAUNCHER);
  const threads = depthThreads(globalThis.crossOriginIsolated, navigator.hardwareConcurrency);
  let last = null;
  for (const { device, models, threads: count } of depthTries(await gpuCheck(), threads)) {
    const worker = newDepthWorker();
    const track = downloadTracker();
    let sums = null;
    const onDownload = (message) => {
      sums = track(message) ?? sums;
      setStatus(STATUS, downloadText(sums));
    };
    try {
      await asrCall({ type: 'loadDepth', models, device, threads: count, ...(await workerSources()) }, onDownload, idleFor('loadDepth'), worker);
      return worker;
    } catch (error) {
      last = error;
    }
  }
  depthWorker?.terminate();
  depthWorker = null;
  throw new Error(last?.message || MODEL_FAILED);
}

// The worker with a loaded depth model. One attempt per page, shared by every caller.
export function loadDepthModel() {
  loading ??= loadOnce();
  return loading;
}

// The picture's RGBA pixels, reduced so its longer side is at most `maxSide`.
export function pictureData(el, maxSide) {
  const { width, height } = sourceSize(el);
  const { w, h } = reducedSize(width, height, maxSide);
  const canvas = Object.assign(document.createElement('canvas'), { width: w, height: h });
  const ctx = canvas.getContext('2d', { willReadFrequently: true });
  ctx.drawImage(el, 0, 0, w, h);
  return { data: new Uint8Array(ctx.getImageData(0, 0, w, h).data.buffer), w, h };
}

export function simpleDepth(el) {
  const { width, height } = sourceSize(el);
  return simpleDepthMap(width || 1, height || 1);
}

async function modelDepth(item) {
  const worker = await loadDepthModel();
  requests += 1;
  const picture = { type: 'depth', id: `d${requests}`, ...pictureData(item.el, MODEL_SIDE) };
  const { data, w, h } = await asrCall(picture, null, idleFor('depth'), worker);
  if (!(w > 0 && h > 0 && data?.length === w * h)) throw new Error('the depth model gave no depth map');
  return { data, w, h };
}

// The item's depth map, smoothed; marks how it was made in `depthKind`.
export async function computeDepth(item) {
  if (!S.depthOff) {
    try {
      const depth = await modelDepth(item);
      item.depthKind = 'ai';
      return blurDepth(depth, 2);
    } catch (error) {
      S.depthOff = true;
      S.depthErr = error?.message || String(error);
    }
  }
  return guessedDepth(item);
}

export function guessedDepth(item) {
  item.depthKind = 'simple';
  return blurDepth(simpleDepth(item.el), 3);
}
