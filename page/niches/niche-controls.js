// The "Channel niche" list of step 1: one choice sets the style, captions, effects and pacing.
import { $, on, val } from '../core/dom.js';
import { setControls } from '../core/set-controls.js';
import { setStatus } from '../core/status.js';
import { lsGet, lsSet } from '../core/storage.js';
import { currentImgStyle } from '../pictures/current-style.js';
import { imgStyleChanged, presetApplied } from '../pictures/style-controls.js';
import { currentTemplate } from '../render/frame-settings.js';
import { recutScenes } from '../scenes/scene-controls.js';
import { NO_NICHE_TEXT, nicheControls, nicheSetText, nicheSummary } from './niche-settings.js';
import { NICHES, nicheById } from './niches.js';

const NICHE_STORE = 'sonavela.niche';

function showDesc(text) {
  const line = $('nicheDesc');
  if (line) line.textContent = text;
}

// `quiet` leaves the status lines alone (start-up).
export function applyNiche(id, quiet) {
  const niche = nicheById(id);
  lsSet(NICHE_STORE, niche ? niche.id : '');
  setControls({ niche: niche ? niche.id : '' });
  if (!niche) {
    showDesc(NO_NICHE_TEXT);
    return;
  }
  if (val('imgStyle', '') !== niche.style) {
    setControls({ imgStyle: niche.style });
    imgStyleChanged({ quiet });
  }
  // The niche's own values win over what the style's look just set.
  setControls(nicheControls(niche));
  presetApplied();
  try {
    recutScenes();
  } catch {
    // The niche is set all the same; the scenes keep their old cut.
  }
  showDesc(nicheSummary(niche, currentImgStyle().name, currentTemplate().name));
  if (!quiet) setStatus('aiStatus', nicheSetText(niche), 'ok');
}

// Start-up: the list is filled and the stored niche applied without a word.
export function initNiches() {
  $('niche')?.append(...NICHES.map((niche) => new Option(niche.name, niche.id)));
  applyNiche(lsGet(NICHE_STORE), true);
}

export function wireNiche() {
  on('niche', 'change', (e) => applyNiche(e.target.value));
}
