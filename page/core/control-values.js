// A form control's value as kept in a snapshot or a saved project: a checkbox as true or false,
// any other control as its text. Missing controls read as null and are passed over when written.
import { $ } from './dom.js';

export function readControl(id) {
  const el = $(id);
  if (!el) return null;
  return el.type === 'checkbox' ? el.checked : el.value;
}

export function writeControl(id, value) {
  const el = $(id);
  if (!el || value === null) return;
  if (el.type === 'checkbox') el.checked = Boolean(value);
  else el.value = value;
}
