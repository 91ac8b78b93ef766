// The render progress bar and its two labels under the preview; other views mirror these.
import { $ } from '../core/dom.js';

export function showProgress(fraction, left, right) {
  const fill = $('progFill');
  if (fill) fill.style.width = `${(Math.max(0, Math.min(1, fraction)) * 100).toFixed(1)}%`;
  if (left !== undefined && $('elapsedLbl')) $('elapsedLbl').textContent = left;
  if (right !== undefined && $('remainLbl')) $('remainLbl').textContent = right;
}
