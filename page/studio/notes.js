// The Studio's two floating notes: a toast that goes by itself and a busy note that stays.
import { $ } from '../core/dom.js';

let toastTimer = 0;

// A new toast replaces the shown one and restarts its time.
export function edToast(text, ms = 1800) {
  const el = $('edToast');
  if (!el) return;
  el.textContent = text;
  el.hidden = false;
  clearTimeout(toastTimer);
  toastTimer = setTimeout(() => { el.hidden = true; }, ms);
}

// Stays until called again with an empty text.
export function edBusy(text) {
  const el = $('edBusyNote');
  if (!el) return;
  el.textContent = text || '';
  el.hidden = !text;
}
