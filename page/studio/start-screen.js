// The new-video screen over the Studio: filled from the current settings each time it shows.
import { $, on, val } from '../core/dom.js';
import { ED, S } from '../core/state.js';
import { lsSet } from '../core/storage.js';
import { stockAvailable } from '../footage/stock-search.js';
import { stopPreview } from '../playback/play.js';
import {
  esPresState, fillLanguages, fillNiches, fillShapes, markSides, showVoice, wireChoiceBoxes,
} from './start/choice-boxes.js';
import { esCreate } from './start/create-video.js';
import { esFootSeg, wireFootageChoice } from './start/footage-choice.js';
import { jobRunning } from './start/guard.js';
import { UI_KEY, edClose } from './window.js';

// `on` false hides the screen.
export function edShowStart(on = true) {
  const screen = $('edStart');
  if (!screen) return;
  if (on === false) {
    screen.hidden = true;
    return;
  }
  stopPreview();
  fillNiches();
  fillLanguages();
  $('esAspect').value = val('aspect', '16:9');
  fillShapes();
  markSides();
  $('esUsePres').checked = ED.usePres;
  esFootSeg();
  esPresState();
  showVoice();
  $('esClose').hidden = !S.scenes.length;
  $('esGo').disabled = jobRunning();
  screen.hidden = false;
}

// Once per display frame while the screen shows: it follows stock availability.
export function edStartTick() {
  if (Boolean(ED.stockSeen) !== stockAvailable()) esFootSeg();
}

export function esClose() {
  edShowStart(false);
}

// The classic page, and next time too.
export function esClassic() {
  edClose();
  lsSet(UI_KEY, 'classic');
}

export function wireStartScreen() {
  wireChoiceBoxes();
  wireFootageChoice();
  on('esGo', 'click', esCreate);
  on('esClose', 'click', esClose);
  on('esClassic', 'click', esClassic);
}
