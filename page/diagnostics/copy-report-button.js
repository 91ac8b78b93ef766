// Step 9's "Copy report": the last checks report, or a one-line summary before any run.
import { hideKeys } from '../ai/keys.js';
import { VERSION } from '../core/constants.js';
import { on } from '../core/dom.js';
import { S } from '../core/state.js';
import { copyText } from './copy-text.js';
import { DIAG_LINES } from './diag-out.js';
import { notRunSummary, reportText } from './report-text.js';

const LABEL = 'Copy report';
const COPIED = 'Copied';
const FAILED = 'Copy failed — select the text and copy it';
const ANSWER_MS = 2500;

function reportToCopy() {
  const text = DIAG_LINES.length ? reportText(DIAG_LINES) : notRunSummary(VERSION, S.mode, navigator.userAgent);
  return hideKeys(text);
}

export function wireCopyReport() {
  let restore = null;
  on('copyReport', 'click', async (e) => {
    const button = e.currentTarget;
    const copied = await copyText(reportToCopy());
    button.textContent = copied ? COPIED : FAILED;
    clearTimeout(restore);
    restore = setTimeout(() => { button.textContent = LABEL; }, ANSWER_MS);
  });
}
