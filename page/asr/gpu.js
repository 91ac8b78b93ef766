// Whether speech recognition may use the graphics card. The card is asked once per page; a card
// that failed once is not tried again, on later page loads either, until the diagnostics reset it.
import { val } from '../core/dom.js';
import { lsGet, lsSet } from '../core/storage.js';
import { sleep } from '../core/timing.js';

const GPU_BAD_KEY = 'sonavela.gpuBad';
const ADAPTER_WAIT_MS = 4000;
const NOT_USABLE = Object.freeze({ ok: false, f16: false });

// The card's verdict { ok, f16 }, once found.
export let gpuInfo = null;
let asking = null;

async function askCard() {
  try {
    const adapter = await Promise.race([
      navigator.gpu.requestAdapter({ powerPreference: 'high-performance' }),
      sleep(ADAPTER_WAIT_MS).then(() => null),
    ]);
    return adapter ? { ok: true, f16: adapter.features.has('shader-f16') } : NOT_USABLE;
  } catch {
    return NOT_USABLE;
  }
}

// The setting and the stored failure are read on every call, so choosing "Processor only (safe)"
// takes effect at once even after the card was found usable.
export async function gpuCheck() {
  if (!globalThis.navigator?.gpu || val('asrDevice', 'auto') !== 'auto' || lsGet(GPU_BAD_KEY) === '1') return NOT_USABLE;
  asking ??= askCard().then((verdict) => {
    gpuInfo ??= verdict;
    return gpuInfo;
  });
  await asking;
  return gpuInfo;
}

export function gpuFailed(why) {
  lsSet(GPU_BAD_KEY, '1');
  gpuInfo = NOT_USABLE;
  console.warn('Sonavela: graphics card not used —', why);
}
