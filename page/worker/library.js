// The inference library, downloaded as a module on first use and shared by every request of
// this worker. Model files come from the model hub, through the app's model cache when the page
// names one.
import { importVerified } from './verified-import.js';
import { noteEngine, watchModelCache } from './sources.js';

let library = null;
let loaded = null;

export function messageOf(error) {
  return error?.message || String(error);
}

// The app's own copy brings the WebAssembly runtime beside it; the others start it from the CDN.
async function importFirst(libs) {
  let last = null;
  for (const lib of libs ?? []) {
    try {
      const module = await importVerified(lib);
      if (lib.wasmPaths) module.env.backends.onnx.wasm.wasmPaths = lib.wasmPaths;
      return { module, builtIn: Boolean(lib.builtIn) };
    } catch (error) {
      last = error;
    }
  }
  throw new Error(`Could not download the speech engine from the internet (${last ? messageOf(last) : 'no address'}).`);
}

// `request` is the load request: its `libs` and, in the app, its model cache `hub`.
export async function useLibrary({ libs, hub }) {
  // A failed download is not kept, so the next request tries the addresses again.
  library ??= importFirst(libs).catch((error) => {
    library = null;
    throw error;
  });
  const { module, builtIn } = await library;
  loaded = module;
  loaded.env.allowLocalModels = false;
  if (hub) {
    loaded.env.remoteHost = hub;
    watchModelCache(hub);
  }
  noteEngine(builtIn);
  return loaded;
}

// The library's own object, for requests that follow a successful load.
export function loadedLibrary() {
  return loaded;
}

export function setThreads(lib, threads) {
  try {
    lib.env.backends.onnx.wasm.numThreads = threads || 1;
  } catch {
    // Builds without a WebAssembly backend setting run with their own default.
  }
}

// Passes the library's download and start-up progress on to the page.
export function reportProgress(info) {
  self.postMessage({
    type: 'dl',
    status: String(info?.status ?? ''),
    file: info?.file ?? '',
    loaded: Number(info?.loaded) || 0,
    total: Number(info?.total) || 0,
  });
}
