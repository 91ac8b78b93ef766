// Loads the caption fonts once. Offline they never arrive, so the wait is bounded and a failure
// only means the fallbacks are drawn.
import { sleep } from '../core/timing.js';
import { fontFaces } from './font.js';
import { TEMPLATES } from './templates.js';

const FONT_WAIT_MS = 8000;

let loading = null;
let settled = false;

async function loadAll() {
  const faces = fontFaces(TEMPLATES).map(({ weight, font }) =>
    document.fonts.load(`${weight} 48px "${font}"`, 'AaBb').catch(() => {}));
  await Promise.all(faces);
  await document.fonts.ready;
}

export function ensureFonts() {
  loading ??= Promise.race([loadAll(), sleep(FONT_WAIT_MS)])
    .catch(() => {})
    .then(() => { settled = true; });
  return loading;
}

// Whether the wait for the fonts is over: text measured before then may have used the fallbacks.
export function fontsSettled() {
  return settled;
}
