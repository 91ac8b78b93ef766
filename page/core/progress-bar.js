// A progress bar with a label under each end: `ids` names its fill and its two labels. A label
// given as undefined keeps its text.
import { $ } from './dom.js';
import { clamp } from './numbers.js';

export function showBar(ids, fraction, left, right) {
  const fill = $(ids.fill);
  if (fill) fill.style.width = `${(clamp(fraction, 0, 1) * 100).toFixed(1)}%`;
  if (left !== undefined && $(ids.left)) $(ids.left).textContent = left;
  if (right !== undefined && $(ids.right)) $(ids.right).textContent = right;
}
