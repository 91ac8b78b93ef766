// The caption list of step 2: one row per caption; click a row to correct its words in place.
import { $ } from '../core/dom.js';
import { downloadBlob } from '../core/download.js';
import { esc, fmtTime, stamp } from '../core/format.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { setCaptionText } from './caption-text.js';
import { toSRT } from './srt.js';
import { redrawPreview } from '../playback/preview.js';
import { wireInlineEdit } from '../core/inline-edit.js';
import { noteProjectChange } from '../project/changes.js';

const NO_CAPTIONS = 'No captions yet. Press “Transcribe voiceover” first.';

export function renderCapList() {
  noteProjectChange();
  const list = $('capList');
  if (!list) return;
  list.innerHTML = S.captions
    .map((cap, i) => {
      const words = esc(cap.words.map((w) => w.w).join(' '));
      return `<div class="capRow" data-i="${i}" data-t="${cap.start.toFixed(2)}"><span class="capTime">${fmtTime(cap.start)}</span><span class="capWords" dir="auto">${words}</span></div>`;
    })
    .join('');
}

// Enter or leaving the field saves, Escape cancels; whichever comes first closes it.
function editRow(row) {
  const cap = S.captions[Number(row.dataset.i)];
  if (!cap) return;
  // The preview moves to the caption here once the page has one.
  const field = document.createElement('input');
  field.type = 'text';
  field.className = 'capField';
  field.dir = 'auto';
  field.value = cap.words.map((w) => w.w).join(' ');
  wireInlineEdit(field, (save) => {
    if (save) setCaptionText(cap, field.value);
    renderCapList();
    redrawPreview();
  });
  row.classList.add('editing');
  row.querySelector('.capWords').replaceChildren(field);
  field.focus();
}

export function onCapListClick(e) {
  const row = e.target.closest('.capRow');
  if (row && !row.classList.contains('editing')) editRow(row);
}

export function exportSrt() {
  if (!S.captions.length) {
    setStatus('alignStatus', NO_CAPTIONS, 'warn');
    return;
  }
  downloadBlob(new Blob([toSRT()], { type: 'text/plain' }), `brovik-captions-${stamp()}.srt`);
}
