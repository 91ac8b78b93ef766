// The video-shape switch of the top bar: the page follows the classic "aspect" control, and the
// layers are re-fitted when the frame turns between tall and wide.
import { $ } from '../core/dom.js';
import { ED } from '../core/state.js';
import { frameSize } from '../render/frame-settings.js';
import { edPush } from './history.js';
import { edToast } from './notes.js';
import { edPlaceCaptions, edPresDefaults } from './presenter-place.js';
import { refitLayers } from './refit.js';
import { edFit, edRefresh } from './window.js';

const SHAPE_CHANGED = 'Video shape changed. New stock clips will match it.';

export function edSetShape(aspect) {
  const control = $('aspect');
  if (!control) return;
  edPush();
  const oldSize = frameSize();
  control.value = aspect;
  control.dispatchEvent(new Event('change', { bubbles: true }));
  if (refitLayers(ED.layers, oldSize, frameSize(), edPresDefaults)) edPlaceCaptions();
  edFit();
  edRefresh(true);
  edToast(SHAPE_CHANGED);
}
