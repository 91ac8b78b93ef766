// Status lines: one per step, coloured by kind ("ok", "warn", "bad"), hidden while empty.
import { $ } from './dom.js';
import { reportProblem } from './problems.js';

const KINDS = ['ok', 'bad', 'warn'];

function setKind(el, kind) {
  el.classList.remove(...KINDS);
  if (kind) el.classList.add(kind);
}

// Shows a line without logging it: for warnings styled "bad" that are not failures of a step.
export function showStatus(id, text, kind) {
  const el = $(id);
  if (!el) return;
  el.textContent = text || '';
  setKind(el, kind);
}

export function setStatus(id, text, kind) {
  showStatus(id, text, kind);
  if (kind === 'bad' && text && $(id)) reportProblem('step-failed', String(text).slice(0, 200), `Shown in: ${id}`);
}

export function setStatusHTML(id, html, kind) {
  const el = $(id);
  if (!el) return;
  el.innerHTML = html || '';
  setKind(el, kind);
}
