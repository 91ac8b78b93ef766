// The caption template list of step 3 and its colour pickers.
import { toHex } from '../captions/overrides.js';
import { DEFAULT_TEMPLATE, TEMPLATES } from '../captions/templates.js';
import { currentTemplate } from '../render/frame-settings.js';
import { $ } from './dom.js';
import { S } from './state.js';

// A newly chosen template starts with its own colours.
export function syncTemplateControls() {
  const tpl = currentTemplate();
  const fill = $('ovFill');
  const active = $('ovActive');
  if (fill) fill.value = toHex(tpl.fill);
  if (active) active.value = toHex(tpl.active);
  S.colorOverride.fill = false;
  S.colorOverride.active = false;
}

export function initTemplates() {
  const list = $('template');
  if (list) {
    list.replaceChildren(...TEMPLATES.map((tpl) => new Option(tpl.name, tpl.id)));
    list.value = DEFAULT_TEMPLATE;
  }
  syncTemplateControls();
}
