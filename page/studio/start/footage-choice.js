// Box 4's footage choice: stock videos with AI pictures for the rest, or AI pictures only. Without
// a Pexels key stock cannot be had, so "AI pictures only" is marked and the note asks for a key.
import { PEXELS_KEY_STORE } from '../../ai/keys.js';
import { $ } from '../../core/dom.js';
import { ED } from '../../core/state.js';
import { lsSet } from '../../core/storage.js';
import { stockAvailable } from '../../footage/stock-search.js';
import { edToast } from '../notes.js';
import { pexelsKeyOf } from '../panels/file-rules.js';
import { footageKind } from './choices.js';
import { whenIdle } from './guard.js';

const NOTE_STOCK = 'Real stock videos from Pexels for each scene. Scenes with no good match get an AI picture in the template’s style.';
const NOTE_AI = 'Every scene gets an AI picture painted for it, in the template’s style.';
const NOTE_NO_KEY = 'AI pictures are used. For real stock videos add a free Pexels key:';
const NOT_A_KEY = 'That does not look like a Pexels key';
const KEY_SAVED = 'Pexels key saved';
const KEY_FIRST = 'Add a Pexels key first (below)';

// The footage kind a run will really use.
export function esFootEff() {
  return footageKind(ED.footage, stockAvailable());
}

export function esFootSeg() {
  ED.stockSeen = stockAvailable();
  const kind = esFootEff();
  for (const button of $('esFoot')?.querySelectorAll('[data-foot]') ?? []) {
    button.classList.toggle('on', button.dataset.foot === kind);
  }
  esFootNote();
}

function keyRow() {
  const field = Object.assign(document.createElement('input'), {
    id: 'esPex', type: 'password', placeholder: 'Pexels key', autocomplete: 'off', spellcheck: false,
  });
  const save = Object.assign(document.createElement('button'), {
    id: 'esPexSave', type: 'button', className: 'edBtn', textContent: 'Save key',
  });
  save.addEventListener('click', whenIdle(saveKey));
  const row = document.createElement('div');
  row.className = 'esKeyRow';
  row.append(field, save);
  return row;
}

// Draws the note under the choice.
export function esFootNote() {
  const note = $('esFootNote');
  if (!note) return;
  const stockOK = stockAvailable();
  note.classList.toggle('warn', !stockOK);
  if (stockOK) {
    note.replaceChildren(ED.footage === 'stock' ? NOTE_STOCK : NOTE_AI);
  } else {
    note.replaceChildren(NOTE_NO_KEY, keyRow());
  }
}

function saveKey() {
  const field = $('esPex');
  const key = pexelsKeyOf(field?.value);
  if (!key) {
    edToast(NOT_A_KEY);
    return;
  }
  lsSet(PEXELS_KEY_STORE, key);
  field.value = '';
  ED.footage = 'stock';
  esFootSeg();
  edToast(KEY_SAVED);
}

function choose(kind) {
  if (kind === 'stock' && !stockAvailable()) {
    edToast(KEY_FIRST);
    return;
  }
  ED.footage = kind;
  esFootSeg();
}

export function wireFootageChoice() {
  for (const button of $('esFoot')?.querySelectorAll('[data-foot]') ?? []) {
    button.addEventListener('click', whenIdle(() => choose(button.dataset.foot)));
  }
}
