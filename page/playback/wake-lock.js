// Keeps the screen awake while a render runs. The browser drops the lock whenever the page is
// hidden, so it is asked for again when the page shows while a render still runs.
import { S } from '../core/state.js';

export async function requestWake() {
  if (!navigator.wakeLock?.request) return;
  try {
    S.wakeLock = await navigator.wakeLock.request('screen');
  } catch {
    S.wakeLock = null;
  }
}

export function releaseWake() {
  const lock = S.wakeLock;
  S.wakeLock = null;
  lock?.release().catch(() => {});
}

export function wireWakeLock() {
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && S.rendering && !S.wakeLock) requestWake();
  });
  // Leaving or reloading the page during a render would throw the video away.
  window.addEventListener('beforeunload', (e) => {
    if (!S.rendering) return;
    e.preventDefault();
    e.returnValue = '';
  });
}
