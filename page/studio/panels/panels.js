// The Studio's side panels and the file pickers behind their buttons.
import { $ } from '../../core/dom.js';
import { ED } from '../../core/state.js';

export function edSetTab(tab) {
  ED.tab = tab;
}
export function edRenderPanel() {}
// Lets the shown panel's small previews move, once per display frame.
export function edPanelTick() {}
export function edStockSearch() {}

export function edPickMedia() {
  $('edMediaIn')?.click();
}
export function edPickPresenter() {
  $('edPresIn')?.click();
}
