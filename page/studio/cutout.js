// Removing the presenter photo's background for the presenter layers; where that fails they turn
// into circles.
import { ED, S } from '../core/state.js';
import { presenterCutout } from '../presenter/cutout.js';
import { dropDrawnCache } from './drawn-cache.js';
import { edBusy, edToast } from './notes.js';
import { edPresDefaults } from './presenter-place.js';
import { edRefresh } from './window.js';

const FAILED_MS = 5000;

const presenters = () => ED.layers.filter((L) => L.type === 'presenter');

// `force` drops the cut-out made before.
export async function edDoCutout(force) {
  if (!S.presenter.img) {
    edToast('Add a presenter photo first');
    return;
  }
  if (force) S.presenter.cut = null;
  edBusy('Removing the photo background…');
  try {
    await presenterCutout(edBusy);
    for (const L of presenters()) L.shape = 'cutout';
    edToast('Background removed');
  } catch (err) {
    edToast(`The background could not be removed here (${err.message}). The circle shape is used instead.`, FAILED_MS);
    for (const L of presenters().filter((layer) => layer.shape === 'cutout')) {
      Object.assign(L, { shape: 'circle' }, edPresDefaults('circle', L.x < 0.5 ? 'left' : 'right'));
    }
  }
  presenters().forEach(dropDrawnCache);
  edBusy('');
  edRefresh(true);
}
