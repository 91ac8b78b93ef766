// The Studio's bars, keys and export dialog, wired once at start-up.
import { wireStudioBars } from './bars.js';
import { wireExportDialog } from './export-dialog.js';
import { wireStudioKeys } from './keys.js';
import { onMusicChange } from '../music/music-files.js';
import { ED } from '../core/state.js';
import { edRenderPanel } from './panels/panels.js';

export function wireStudioControls() {
  wireStudioBars();
  wireStudioKeys();
  wireExportDialog();
  // The Audio panel's music list follows the files as they come and go.
  onMusicChange(() => {
    if (ED.open && ED.tab === 'audio') edRenderPanel();
  });
}
