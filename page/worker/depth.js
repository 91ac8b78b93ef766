// Depth maps for moving pictures: the first depth model that loads serves every later picture.
import { loadedLibrary, messageOf, reportProgress, setThreads, useLibrary } from './library.js';
import { channelBytes } from './pixels.js';

let depthPipe = null;

export async function loadDepth(request) {
  const { models, device, threads } = request;
  const lib = await useLibrary(request);
  setThreads(lib, threads);
  if (depthPipe) return;
  let last = null;
  for (const [model, dtype] of models ?? []) {
    try {
      depthPipe = await lib.pipeline('depth-estimation', model, { device: device || 'wasm', dtype, progress_callback: reportProgress });
      return;
    } catch (error) {
      last = error;
    }
  }
  throw new Error(last ? messageOf(last) : 'depth model failed to load');
}

// One byte per pixel, larger is nearer.
export async function depthOf({ id, data, w, h }) {
  if (!depthPipe) throw new Error('the depth model is not loaded');
  const { depth } = await depthPipe(new (loadedLibrary().RawImage)(data, w, h, 4));
  return { type: 'result', id, w: depth.width, h: depth.height, data: channelBytes(depth, 0) };
}
