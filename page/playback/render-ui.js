// The page's render state: while a render or export runs, the buttons that would start other long
// work are off, the stop button is on and the tab hint shows.
import { $ } from '../core/dom.js';
import { calmCheck } from '../core/calm.js';
import { S } from '../core/state.js';

const LOCKED_WHILE_RENDERING = ['renderBtn', 'oneClick', 'fetchBtn', 'alignBtn', 'playBtn', 'reanalyze', 'clearPool'];

export const TAB_NOTE_RENDER =
  'You may switch to other tabs or windows while this renders. <b>Do not close this tab</b> — closing it throws the video away.';

export function setRenderUI(on) {
  document.body.classList.toggle('busyRender', on);
  S.rendering = on;
  calmCheck();
  for (const id of LOCKED_WHILE_RENDERING) {
    const button = $(id);
    if (button) button.disabled = on;
  }
  const stop = $('stopBtn');
  if (stop) stop.disabled = !on;
  const note = $('tabNote');
  if (note) note.hidden = !on;
}

// The tab hint's text, as markup (it carries a bold warning).
export function setTabNote(html) {
  const text = $('tabNoteTxt');
  if (text) text.innerHTML = html;
}
