// The Studio's bars, keys and export dialog, wired once at start-up.
import { wireStudioBars } from './bars.js';
import { wireExportDialog } from './export-dialog.js';
import { wireStudioKeys } from './keys.js';

export function wireStudioControls() {
  wireStudioBars();
  wireStudioKeys();
  wireExportDialog();
}
