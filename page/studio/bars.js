// The Studio's top bar and player bar, and the classic page's button that opens it.
import { $, on } from '../core/dom.js';
import { lsSet } from '../core/storage.js';
import { togglePreview } from '../playback/play.js';
import { seekPreview } from '../playback/seek.js';
import { edOpenExport } from './export-dialog.js';
import { edRedo, edUndo } from './history.js';
import { edT } from './layers.js';
import { edRedraw, edClose, edFit, edOpen, UI_KEY } from './window.js';
import { edSetShape } from './shape.js';
import { edShowStart } from './start-screen.js';

const JUMP = 5;
const BIG_FIT_MS = 30;

export function edSeekBy(seconds) {
  seekPreview(edT() + seconds);
  edRedraw();
}

function toClassic() {
  edClose();
  lsSet(UI_KEY, 'classic');
}

function toggleBig() {
  $('ed')?.classList.toggle('big');
  setTimeout(edFit, BIG_FIT_MS);
}

export function wireStudioBars() {
  on('edOpenBtn', 'click', edOpen);
  on('edNew', 'click', () => edShowStart(true));
  on('edUndo', 'click', edUndo);
  on('edRedo', 'click', edRedo);
  on('edAspect', 'change', (e) => edSetShape(e.target.value));
  on('edAdvanced', 'click', toClassic);
  on('edExport', 'click', edOpenExport);
  on('edBack', 'click', () => edSeekBy(-JUMP));
  on('edPlay', 'click', togglePreview);
  on('edFwd', 'click', () => edSeekBy(JUMP));
  on('edBig', 'click', toggleBig);
}
