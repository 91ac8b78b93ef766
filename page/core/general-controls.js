// The classic page's general controls: what changing them does to the shared state.
import { syncTemplateControls } from '../captions/template-controls.js';
import { $, on, val } from './dom.js';
import { S } from './state.js';
import { lsSet } from './storage.js';

// Controls that change the drawn frame; cached caption layouts go stale with them.
const LAYOUT_CONTROLS = [
  'ovSize', 'ovPos', 'ovX', 'dimPct', 'kenburns', 'crossfade', 'grade', 'noiseType', 'noiseAmt', 'retro',
  'vignette', 'presSide', 'presWidth', 'presBase', 'presGap', 'presTrim', 'presShow', 'presSoften',
  'presShadow', 'presPush',
];

const CAPTION_PLACEMENT = ['ovSize', 'ovPos', 'ovX'];

function clearLayout() {
  S.layoutCache.clear();
}

function resetToTemplate() {
  for (const id of CAPTION_PLACEMENT) {
    const control = $(id);
    if (control) control.value = '0';
  }
  syncTemplateControls();
  clearLayout();
}

export function wireGeneralControls() {
  on('theme', 'change', () => lsSet('sonavela.theme', val('theme', '')));
  on('template', 'change', () => {
    syncTemplateControls();
    clearLayout();
  });
  on('ovFill', 'input', () => { S.colorOverride.fill = true; });
  on('ovActive', 'input', () => { S.colorOverride.active = true; });
  on('resetTpl', 'click', resetToTemplate);
  for (const id of LAYOUT_CONTROLS) {
    on(id, 'input', clearLayout);
    on(id, 'change', clearLayout);
  }
  on('aspect', 'change', () => S.searchCache.clear());
}
