// The inference library, downloaded as a module on first use and shared by every request of
// this worker. Model files always come from the model hub, never from the page's own server.
import { importVerified } from './verified-import.js';

let library = null;
let loaded = null;

export function messageOf(error) {
  return error?.message || String(error);
}

async function importFirst(libs) {
  let last = null;
  for (const lib of libs ?? []) {
    try {
      return await importVerified(lib);
    } catch (error) {
      last = error;
    }
  }
  throw new Error(`Could not download the speech engine from the internet (${last ? messageOf(last) : 'no address'}).`);
}

export async function useLibrary(libs) {
  // A failed download is not kept, so the next request tries the addresses again.
  library ??= importFirst(libs).catch((error) => {
    library = null;
    throw error;
  });
  loaded = await library;
  loaded.env.allowLocalModels = false;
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
