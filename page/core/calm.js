// Pauses the decorative background while long work runs or nobody is looking, so the
// animations take nothing from transcription, rendering or export.
import { S } from './state.js';

const CHECK_EVERY_MS = 1500;

export function calmCheck() {
  const calm = Boolean(S.busy || S.rendering || S.exporting || document.hidden);
  document.body.classList.toggle('calm', calm);
}

export function startCalmWatch() {
  calmCheck();
  setInterval(calmCheck, CHECK_EVERY_MS);
  document.addEventListener('visibilitychange', calmCheck);
}
