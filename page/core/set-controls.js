// Sets controls the way a preset does: a boolean checks a checkbox, anything else becomes the
// control's value. Missing controls are passed over. No events fire: the caller does what the
// change means.
import { $ } from './dom.js';

export function setControls(values) {
  for (const [id, value] of Object.entries(values)) {
    const control = $(id);
    if (!control) continue;
    if (typeof value === 'boolean') control.checked = value;
    else control.value = String(value);
  }
}
