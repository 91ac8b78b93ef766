// Whether speech recognition may use the graphics card. The card is asked once per page; a card
// that failed once is not tried again, on later page loads either, until the diagnostics reset it.
import { val } from '../core/dom.js';
import { lsDel, lsGet, lsSet } from '../core/storage.js';
import { sleep } from '../core/timing.js';

export const GPU_BAD_KEY = 'sonavela.gpuBad';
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

// A check started before a reset still answers its own caller, but only the check in flight
// since the last reset may become the verdict.
function askOnce() {
  const check = askCard().then((verdict) => {
    if (asking === check) gpuInfo ??= verdict;
    return verdict;
  });
  return check;
}

// The setting and the stored failure are read on every call, so choosing "Processor only (safe)"
// takes effect at once even after the card was found usable.
export async function gpuCheck() {
  if (!globalThis.navigator?.gpu || val('asrDevice', 'auto') !== 'auto' || lsGet(GPU_BAD_KEY) === '1') return NOT_USABLE;
  asking ??= askOnce();
  const verdict = await asking;
  return gpuInfo ?? verdict;
}

// Forgets the stored failure and the verdict, so the next check asks the card again.
export function resetGpuCheck() {
  lsDel(GPU_BAD_KEY);
  gpuInfo = null;
  asking = null;
}

export function gpuFailed(why) {
  lsSet(GPU_BAD_KEY, '1');
  gpuInfo = NOT_USABLE;
  console.warn('Sonavela: graphics card not used —', why);
}
