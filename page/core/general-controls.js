// The classic page's general controls: what changing them does to the shared state.
import { $, on, val } from './dom.js';
import { S } from './state.js';
import { lsSet } from './storage.js';
import { syncTemplateControls } from './template-controls.js';

const CAPTION_PLACEMENT = ['ovSize', 'ovPos', 'ovX'];

function resetToTemplate() {
  for (const id of CAPTION_PLACEMENT) {
    const control = $(id);
    if (control) control.value = '0';
  }
  syncTemplateControls();
}

export function wireGeneralControls() {
  on('theme', 'change', () => lsSet('sonavela.theme', val('theme', '')));
  on('template', 'change', syncTemplateControls);
  on('ovFill', 'input', () => { S.colorOverride.fill = true; });
  on('ovActive', 'input', () => { S.colorOverride.active = true; });
  on('resetTpl', 'click', resetToTemplate);
  on('aspect', 'change', () => S.searchCache.clear());
}
