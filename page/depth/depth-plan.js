// Which depth model is tried where, and the words the page shows while depth maps are made.

// Tried in this order on the processor: [model id on the model hub, data type].
export const DEPTH_MODELS = Object.freeze([
  ['onnx-community/depth-anything-v2-small', 'q8'],
  ['Xenova/depth-anything-small-hf', 'q8'],
  ['Xenova/depth-anything-small-hf', 'fp32'],
]);
const CARD_MODEL = ['onnx-community/depth-anything-v2-small', 'fp16'];
const ASSUMED_CORES = 4;
const MOST_THREADS = 4;

// Several threads need a cross-origin isolated page; one core is left for the page itself.
export function depthThreads(isolated, cores) {
  if (!isolated) return 1;
  return Math.max(1, Math.min(MOST_THREADS, (cores || ASSUMED_CORES) - 1));
}

// The tries in order: the graphics card when it has 16-bit float shaders, then the processor with
// every model, on all threads and again on one.
export function depthTries(gpu, threads) {
  const tries = [];
  if (gpu?.ok && gpu.f16) tries.push({ device: 'webgpu', models: [CARD_MODEL], threads: 1 });
  tries.push({ device: 'wasm', models: DEPTH_MODELS, threads });
  if (threads > 1) tries.push({ device: 'wasm', models: DEPTH_MODELS, threads: 1 });
  return tries;
}

export const NEEDS_LAUNCHER = 'needs the launcher';
export const MODEL_FAILED = 'depth model failed';

export function downloadText(sums) {
  const lead = 'Downloading the AI video depth model (only the first time)…';
  return sums ? `${lead} ${Math.round((100 * sums.loaded) / sums.total)}%` : lead;
}

export const waitingText = (done, total) => `Turning AI pictures into AI video ${done}/${total}…`;
export const waitingStage = (done, total) => `AI video ${done}/${total}`;

// The line once every used picture has its depth map: ok, or a warning naming the model's failure
// when some pictures had to make do with the simple guess.
export function motionReadyLine(moving, simple, why) {
  const text = `${moving} AI ${moving === 1 ? 'picture' : 'pictures'} will move with a 3D camera.`;
  if (!simple) return { text, kind: 'ok' };
  const reason = why ? `: ${why}` : '';
  return { text: `${text} (${simple} used simple depth because the depth model could not run${reason}.)`, kind: 'warn' };
}
