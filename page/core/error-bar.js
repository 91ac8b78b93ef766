// The error bar under the mode bar: the last few uncaught errors, so users can report them.
import { $, on } from './dom.js';
import { reportProblem } from './problems.js';
import { isIgnoredError, rejectionText, uncaughtErrorText } from './error-text.js';

const KEEP = 6;

export function showError(message) {
  const bar = $('errBar');
  const list = $('errList');
  if (!bar || !list) return;
  const item = document.createElement('li');
  item.textContent = `${new Date().toLocaleTimeString()} — ${message}`;
  list.append(item);
  while (list.children.length > KEEP) list.firstElementChild.remove();
  bar.classList.add('show');
  reportProblem('page-error', message, '');
}

function dismiss() {
  $('errBar')?.classList.remove('show');
  $('errList')?.replaceChildren();
}

// Page-wide error capture, and the bar's Dismiss button.
export function wireErrorBar() {
  window.addEventListener('error', (e) => {
    if (isIgnoredError(e.message)) return;
    showError(uncaughtErrorText(e.message, e.lineno));
  });
  window.addEventListener('unhandledrejection', (e) => showError(rejectionText(e.reason)));
  on('errDismiss', 'click', dismiss);
}
