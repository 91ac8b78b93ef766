// The classic page's colour controls: the four colour sliders with their labels, stored values and
// reset, and the grade list completed with the Studio's grades.
import { $, on } from '../core/dom.js';
import { lsDel, lsGet, lsSet } from '../core/storage.js';
import { frameControlsChanged } from '../playback/preview.js';
import { GRADE_EXTRA_NAMES, missingGrades } from './grades.js';

export const CC_IDS = ['ccBright', 'ccContrast', 'ccSat', 'ccWarm'];
const CC_DEFAULTS = { ccBright: '100', ccContrast: '100', ccSat: '100', ccWarm: '0' };

const storeKey = (id) => `sonavela.${id}`;

export function syncColourLabels() {
  for (const id of CC_IDS) {
    const label = $(`${id}Lbl`);
    if (label && $(id)) label.textContent = $(id).value;
  }
}

function resetColour() {
  for (const id of CC_IDS) {
    if ($(id)) $(id).value = CC_DEFAULTS[id];
    lsDel(storeKey(id));
  }
  syncColourLabels();
  frameControlsChanged();
}

// Restores the stored slider values; every later move is shown and stored.
export function initColour() {
  for (const id of CC_IDS) {
    const slider = $(id);
    const stored = lsGet(storeKey(id));
    if (slider && stored !== null && stored !== '') slider.value = stored;
    on(id, 'input', () => {
      lsSet(storeKey(id), slider.value);
      syncColourLabels();
    });
  }
  on('ccReset', 'click', resetColour);
  syncColourLabels();
}

// Adds the grades the `grade` list does not offer yet.
export function addGradeOptions() {
  const list = $('grade');
  if (!list) return;
  for (const id of missingGrades([...list.options].map((o) => o.value))) list.add(new Option(GRADE_EXTRA_NAMES[id], id));
}
