// The caption template list and the override controls of step 3, as the drawing reads them.
import { $, num, val } from '../core/dom.js';
import { S } from '../core/state.js';
import { applyOverrides, toHex } from './overrides.js';
import { DEFAULT_TEMPLATE, TEMPLATES, templateById } from './templates.js';

export function currentTemplate() {
  return templateById(val('template', DEFAULT_TEMPLATE));
}

export function effectiveTemplate() {
  return applyOverrides(currentTemplate(), {
    size: num('ovSize', 0),
    pos: num('ovPos', 0),
    shift: num('ovX', 0),
    fill: S.colorOverride.fill ? val('ovFill', null) : null,
    active: S.colorOverride.active ? val('ovActive', null) : null,
  });
}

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
