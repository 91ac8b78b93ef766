// Where the model worker downloads the inference library from: the newest release of major
// version 3 when the page was made, then the release the page was first built against. Each is run
// only when its bytes match the integrity text taken from that release's npm package, so a changed
// file on the CDN is refused rather than run.
export const ASR_CDN = 'https://cdn.jsdelivr.net/npm/@huggingface/transformers';

export const ASR_LIBS = [
  { url: `${ASR_CDN}@3.8.1/dist/transformers.min.js`, integrity: 'sha384-sOua6i337lNLWtuIG44PBf5JXIvhoicFClCcI4XHDe/eHW3dwhQ3Y6t6wQjfRrkT' },
  { url: `${ASR_CDN}@3.0.2/dist/transformers.min.js`, integrity: 'sha384-1ADlDqSOVQN+xbi6802sdzjukvR/CFMYsTmIFcJaOFxvgS2m9qTq+czAgXaIbnKc' },
];

// The app carries the first release itself, with the WebAssembly runtime the library starts from
// beside it, and keeps the model hub's files in its model cache.
export const APP_ENGINE_FOLDER = 'engine/';
export const APP_LIBRARY_FILE = 'transformers.min.js';
export const APP_MODEL_HUB = 'hub/huggingface.co/';

// What a model worker loads from, as absolute addresses (the worker runs from a blob and cannot
// resolve relative ones): with the app, its own copy of the library first and the model cache.
export function engineSources(pageUrl, servedByApp) {
  if (!servedByApp) return { libs: ASR_LIBS };
  const folder = new URL(APP_ENGINE_FOLDER, pageUrl).href;
  const builtIn = { url: folder + APP_LIBRARY_FILE, integrity: ASR_LIBS[0].integrity, wasmPaths: folder, builtIn: true };
  return { libs: [builtIn, ...ASR_LIBS], hub: new URL(APP_MODEL_HUB, pageUrl).href };
}
