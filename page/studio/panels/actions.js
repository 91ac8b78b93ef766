// The panels' clicks, by the action a card or button names.
import { $ } from '../../core/dom.js';
import { ED } from '../../core/state.js';
import { emojiPicked, mediaOnTop, mediaPicked, stickerPicked, textPicked, wavePicked } from './actions-add.js';
import {
  allCuts, filterPicked, filterScope, mixedCuts, nichePicked, resetColour, templatePicked, transitionPicked,
} from './actions-look.js';
import { edAddPresenter, edPickPresenter, presPlace, presRemove, presShape } from './presenter-actions.js';
import { edRedoAutoEdit } from './auto-edit.js';
import { edRepaint } from './repaint.js';
import { selectedScene } from './sel-scene.js';
import { edStockSearch, saveStockKey, stockPicked } from './stock.js';

function importFiles() {
  ED.uploadFor = selectedScene()?.i ?? null;
  $('edMediaIn')?.click();
}

const ACTIONS = {
  media: mediaPicked,
  mediaTop: (arg) => mediaOnTop(arg),
  text: (arg) => textPicked(arg),
  sticker: (arg) => stickerPicked(arg),
  emoji: (arg) => emojiPicked(arg),
  wave: (arg) => wavePicked(arg),
  trans: transitionPicked,
  allCuts: () => allCuts(),
  mixed: () => mixedCuts(),
  scope: filterScope,
  filter: filterPicked,
  resetColour: (arg, redraw) => resetColour(redraw),
  template: templatePicked,
  presPhoto: () => edPickPresenter(),
  presShow: (arg, redraw) => edAddPresenter(redraw),
  presShape,
  presPlace: (arg) => presPlace(arg),
  presRemove: (arg, redraw) => presRemove(redraw),
  niche: nichePicked,
  autoEdit: () => edRedoAutoEdit(),
  repaint: (arg, redraw) => edRepaint(redraw),
  import: importFiles,
  saveKey: (arg, redraw) => saveStockKey(redraw),
  stockSearch: () => edStockSearch($('edStockQ')?.value),
  stockPick: (arg) => stockPicked(arg),
};

export function runCardAction(act, arg, redrawPanel) {
  if (Object.hasOwn(ACTIONS, act)) ACTIONS[act](arg, redrawPanel);
}
