// The model worker: speech recognition, depth maps and background removal, one request at a
// time. Every request is answered, with its result, `ready` or an error, so a caller never
// waits on silence.
import { loadDepth, depthOf } from './depth.js';
import { messageOf } from './library.js';
import { loadMatte, matteOf } from './matte.js';
import { loadSources } from './sources.js';
import { loadSpeech, runSpeech } from './speech.js';

// Loads answer `ready` with where the engine and model came from; work requests answer their result.
const HANDLERS = {
  load: loadSpeech,
  run: runSpeech,
  loadDepth,
  depth: depthOf,
  loadMatte,
  matte: matteOf,
};

self.addEventListener('message', async (e) => {
  const request = e.data ?? {};
  try {
    const handler = HANDLERS[request.type];
    if (!handler) throw new Error(`unsupported request: ${request.type}`);
    const result = await handler(request);
    if (!result) self.postMessage({ type: 'ready', sources: loadSources() });
    else self.postMessage(result, result.data ? [result.data.buffer] : []);
  } catch (error) {
    self.postMessage({ type: 'error', id: request.id, message: messageOf(error) });
  }
});
