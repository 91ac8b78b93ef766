// The Studio's part of the page's start-up. A failure here leaves the classic page working.
import { $, on } from '../core/dom.js';
import { ED } from '../core/state.js';
import { lsGet } from '../core/storage.js';
import { placeIcons } from './icons.js';
import { wireInlineBox } from './inline-edit.js';
import { wirePanels } from './panels/panels.js';
import { wirePicturePointer } from './pointer.js';
import { wireProps } from './props.js';
import { wireStartScreen } from './start-screen.js';
import { wireTimeline } from './timeline/toolbar.js';
import { edFit, edOpen, UI_KEY } from './window.js';

export function initStudio() {
  try {
    placeIcons($('ed'));
    const snap = $('tlSnap');
    if (snap) ED.snap = snap.checked;
    wirePicturePointer();
    wireInlineBox();
    wireProps();
    wireTimeline();
    wirePanels();
    wireStartScreen();
    new ResizeObserver(() => ED.open && edFit()).observe($('edView'));
    if (lsGet(UI_KEY) !== 'classic') edOpen();
  } catch (err) {
    console.error('Sonavela: the Studio could not start', err);
  }
}
