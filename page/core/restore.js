// Settings restored from browser storage at start-up.
import { $ } from './dom.js';
import { lsGet } from './storage.js';

export function restoreTheme() {
  const theme = lsGet('sonavela.theme');
  const field = $('theme');
  if (theme && field) field.value = theme;
}

// Stored choices are checked against what the lists offer: an old or hand-edited value must not
// leave a list showing nothing.
const OUTPUT_CHOICES = [
  { id: 'makeMode', key: 'sonavela.makeMode', allowed: ['record', 'fast'] },
  { id: 'outRes', key: 'sonavela.outRes', allowed: ['720', '1080'] },
];

export function restoreOutputChoices() {
  for (const { id, key, allowed } of OUTPUT_CHOICES) {
    const stored = lsGet(key);
    const control = $(id);
    if (control && allowed.includes(stored)) control.value = stored;
  }
}
