// The text styles' fonts, asked for at start-up. Text layers drawn before they arrive used the
// fallbacks; counting the font generation up makes every text layer render again.
import { templateFacesReady, loadFaces } from '../captions/ensure-fonts.js';
import { fontFaces } from '../captions/font.js';
import { ED } from '../core/state.js';
import { TEXT_STYLES } from './tables.js';

function nextGeneration(redraw) {
  ED.fontsTick += 1;
  redraw();
}

// The page's font stylesheet loads without blocking and may come after this first ask, so any
// later font load counts as a new generation too.
export async function loadTextStyleFonts(redraw) {
  await templateFacesReady();
  await loadFaces(fontFaces(TEXT_STYLES), 40);
  nextGeneration(redraw);
  document.fonts.addEventListener('loadingdone', () => nextGeneration(redraw));
}
