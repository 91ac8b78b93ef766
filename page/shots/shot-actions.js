// What a shot-list row can ask for: Enter in its description field paints the scene from exactly
// that text, "New picture" asks again with another camera variant, "AI video" orders a clip.
import { on } from '../core/dom.js';
import { refetchShot, swapShot } from './ai-shot.js';
import { videoShot } from './video-shot.js';

const rowIndex = (el) => Number(el.closest('tr').dataset.i);

function rowButtonClicked(e) {
  const button = e.target.closest('button');
  if (button?.classList.contains('shotNew')) swapShot(rowIndex(button));
  else if (button?.classList.contains('shotVideo')) videoShot(rowIndex(button));
}

function descriptionKey(e) {
  if (e.key !== 'Enter' || !e.target.classList.contains('shotDesc')) return;
  e.preventDefault();
  refetchShot(rowIndex(e.target), e.target.value.trim());
}

export function wireShotActions() {
  on('shotBody', 'click', rowButtonClicked);
  on('shotBody', 'keydown', descriptionKey);
}
