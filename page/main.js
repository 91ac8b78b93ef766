// Start-up order of the editor page.
import { VERSION } from './core/constants.js';
import { startCalmWatch } from './core/calm.js';
import { detectMode } from './core/detect-mode.js';
import { $ } from './core/dom.js';
import { wireErrorBar } from './core/error-bar.js';
import { wireGeneralControls } from './core/general-controls.js';
import { restoreOutputChoices, restoreTheme } from './core/restore.js';

// First, so that anything failing during start-up reaches the error bar.
wireErrorBar();
wireGeneralControls();
startCalmWatch();

const verStamp = $('verStamp');
if (verStamp) verStamp.textContent = VERSION;
document.title = 'Sonavela';

restoreTheme();
restoreOutputChoices();

detectMode();

// The Studio opens here once it is part of the page, unless "sonavela.ui" is "classic".
