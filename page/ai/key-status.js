// What the "API keys" box says, and what saving the two fields does to storage.
import { AGNES_KEY_STORE, GEMINI_KEY_STORE } from './keys.js';

export const SAVED_TEXT = 'Saved in this browser. Press “Run checks” above to test them.';
export const REFUSED_TEXT = 'This browser would not save the keys (private window?). They will work until you close the tab.';

// The line shown at start-up for the keys found in storage, or null when none is.
export function storedKeysStatus(hasAgnes, hasGemini) {
  const parts = [];
  if (hasAgnes) parts.push('Using the Agnes key saved in this browser.');
  if (hasGemini) parts.push('Using the Gemini key saved in this browser.');
  return parts.length ? { text: parts.join(' '), kind: 'ok' } : null;
}

// Stores each filled field and removes each empty one; two empty fields change nothing (null).
// `store.set` reports whether the browser kept the value.
export function saveKeys({ agnes, gemini }, store) {
  const fields = [[AGNES_KEY_STORE, String(agnes ?? '').trim()], [GEMINI_KEY_STORE, String(gemini ?? '').trim()]];
  if (fields.every(([, key]) => !key)) return null;
  let kept = true;
  for (const [name, key] of fields) {
    if (!key) store.del(name);
    else if (!store.set(name, key)) kept = false;
  }
  return kept ? { text: SAVED_TEXT, kind: 'ok' } : { text: REFUSED_TEXT, kind: 'warn' };
}
