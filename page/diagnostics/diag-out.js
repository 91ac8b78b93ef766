// The diagnostics lines and their view. Every line passes the key mask on its way in, whatever
// made it, so neither the view nor a copied report can carry a key.
import { hideKeys } from '../ai/keys.js';
import { $ } from '../core/dom.js';
import { diagLine, reportText } from './report-text.js';

export const DIAG_LINES = [];

function refresh() {
  const out = $('diagOut');
  if (out) out.textContent = reportText(DIAG_LINES);
}

export function dline(state, text) {
  DIAG_LINES.push(hideKeys(diagLine(state, text)));
  refresh();
}

export function clearDiag() {
  DIAG_LINES.length = 0;
  refresh();
}
