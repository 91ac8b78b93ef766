// The AI keys in use. They live only in their fields and in browser storage and are read from
// there on every call, so a key typed but not saved works at once and no copy lingers elsewhere.
import { $ } from '../core/dom.js';
import { S } from '../core/state.js';
import { lsGet } from '../core/storage.js';
import { maskKeys } from './mask-keys.js';

export const AGNES_KEY_STORE = 'sonavela.agnesKey';
export const GEMINI_KEY_STORE = 'sonavela.geminiKey';
// Pexels has no field: its key is only ever stored.
export const PEXELS_KEY_STORE = 'sonavela.pexelsKey';

// "SERVER": send no key, the serving server adds its own.
export const SERVER_KEY = 'SERVER';

// The first candidate with text in it, trimmed, so a field of spaces does not hide the stored key.
export function pickKey(field, stored, serverHasKey) {
  for (const candidate of [field, stored, serverHasKey ? SERVER_KEY : '']) {
    const key = String(candidate ?? '').trim();
    if (key) return key;
  }
  return '';
}

function keyFor(fieldId, store, service) {
  return pickKey($(fieldId)?.value, lsGet(store), S.serverKeys.includes(service));
}

export function getAgnesKey() {
  return keyFor('agnesKey', AGNES_KEY_STORE, 'agnes');
}

export function getGeminiKey() {
  return keyFor('geminiKey', GEMINI_KEY_STORE, 'gemini');
}

export function hasTextAI() {
  return Boolean(getAgnesKey() || getGeminiKey());
}

// Every key the page holds, typed or stored.
export function pageKeys() {
  return [$('agnesKey')?.value, lsGet(AGNES_KEY_STORE), $('geminiKey')?.value, lsGet(GEMINI_KEY_STORE), lsGet(PEXELS_KEY_STORE)];
}

// A message with every key the page could have sent cut out of it.
export function hideKeys(text) {
  return maskKeys(text, pageKeys());
}
