// "Copy title", "Copy description", "Copy tags": a field's text to the clipboard, the answer shown
// on the button for a moment. When no way of copying works the field is selected for the user.
import { $, on } from '../core/dom.js';
import { copyText } from '../diagnostics/copy-text.js';

const COPIED = 'Copied';
const NOT_COPIED = 'Select and copy';
const ANSWER_MS = 1800;

export function wireCopyButton(buttonId, fieldId) {
  // Taken once, so a second press while the answer shows still returns to the label.
  const label = $(buttonId)?.textContent;
  let restore = null;
  on(buttonId, 'click', async (e) => {
    const button = e.currentTarget;
    const field = $(fieldId);
    const copied = await copyText(field.value);
    if (!copied) field.select();
    button.textContent = copied ? COPIED : NOT_COPIED;
    clearTimeout(restore);
    restore = setTimeout(() => { button.textContent = label; }, ANSWER_MS);
  });
}
