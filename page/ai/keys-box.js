// The "API keys" box at the end of step 9: fields filled from storage, saving and removing.
import { $, on } from '../core/dom.js';
import { setStatus } from '../core/status.js';
import { lsDel, lsGet, lsSet } from '../core/storage.js';
import { AGNES_KEY_STORE, GEMINI_KEY_STORE } from './keys.js';
import { saveKeys, storedKeysStatus } from './key-status.js';

const FIELDS = [['agnesKey', AGNES_KEY_STORE], ['geminiKey', GEMINI_KEY_STORE]];

function show(status) {
  setStatus('aiKeyStatus', status?.text ?? '', status?.kind);
}

export function initAiKeys() {
  for (const [id, store] of FIELDS) {
    const field = $(id);
    if (field) field.value = lsGet(store) ?? '';
  }
  show(storedKeysStatus(Boolean(lsGet(AGNES_KEY_STORE)), Boolean(lsGet(GEMINI_KEY_STORE))));
}

function saveAiKeys() {
  const status = saveKeys({ agnes: $('agnesKey')?.value, gemini: $('geminiKey')?.value }, { set: lsSet, del: lsDel });
  if (status) show(status);
}

// The status goes too: it would otherwise still speak of saved keys.
function removeAiKeys() {
  for (const [id, store] of FIELDS) {
    lsDel(store);
    const field = $(id);
    if (field) field.value = '';
  }
  show(null);
}

export function wireAiKeys() {
  on('saveAiKeys', 'click', saveAiKeys);
  on('removeAiKeys', 'click', removeAiKeys);
}
