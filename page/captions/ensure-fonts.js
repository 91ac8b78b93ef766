// Loads the caption fonts once. Offline they never arrive, so the wait is bounded and a failure
// only means the fallbacks are drawn.
import { sleep } from '../core/timing.js';
import { fontFaces } from './font.js';
import { TEMPLATES } from './templates.js';

const FONT_WAIT_MS = 8000;

let loading = null;
let settled = false;

// Asks for every face ({ weight, font }) at `px`; settles when all have, or after the longest wait.
export function loadFaces(faces, px) {
  const all = Promise.all(faces.map(({ weight, font }) =>
    document.fonts.load(`${weight} ${px}px "${font}"`, 'AaBb').catch(() => {})));
  return Promise.race([all.then(() => document.fonts.ready), sleep(FONT_WAIT_MS)]).catch(() => {});
}

export function ensureFonts() {
  loading ??= loadFaces(fontFaces(TEMPLATES), 48).then(() => { settled = true; });
  return loading;
}

// Whether the wait for the fonts is over: text measured before then may have used the fallbacks.
export function fontsSettled() {
  return settled;
}
