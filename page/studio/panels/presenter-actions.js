// The presenter panel's actions, adding the presenter, and the presenter photo picker.
import { $, val } from '../../core/dom.js';
import { ED, S } from '../../core/state.js';
import { editPack } from '../../editpacks/packs.js';
import { edPresLayer } from '../../layers/presenter-layer.js';
import { imageHasAlpha } from '../../presenter/has-alpha.js';
import { loadPresenter } from '../../presenter/load-photo.js';
import { edDoCutout } from '../cutout.js';
import { dropDrawnCache } from '../drawn-cache.js';
import { edPush } from '../history.js';
import { edAddLayer, edDur } from '../layers.js';
import { edPlaceCaptions, edPresDefaults } from '../presenter-place.js';
import { edSelect } from '../selection.js';
import { edRefresh } from '../window.js';

const CIRCLE_WAVE_SCALE = 1.45;

const sideOf = (L) => (L.x < 0.5 ? 'left' : 'right');
const circleWaves = () => ED.layers.filter((L) => L.type === 'wave' && L.style === 'circle');

export function edPickPresenter() {
  $('edPresIn')?.click();
}

// Circle waves ring the presenter; `sized` also gives them its width.
function ringPresenter(P, sized) {
  for (const W of circleWaves()) {
    Object.assign(W, { x: P.x, y: P.y }, sized ? { w: CIRCLE_WAVE_SCALE * P.w, hidden: P.shape !== 'circle' } : {});
    dropDrawnCache(W);
  }
}

function settled(P) {
  dropDrawnCache(P);
  edPlaceCaptions();
  edRefresh(true);
}

export function presShape(shape, redrawPanel) {
  const P = edPresLayer();
  if (!P) return;
  edPush();
  const side = sideOf(P);
  P.shape = shape;
  Object.assign(P, edPresDefaults(shape, side));
  ringPresenter(P, true);
  if (shape === 'cutout' && !S.presenter.cut) edDoCutout(false);
  settled(P);
  redrawPanel();
}

const PLACES = {
  corner(P) {
    if (P.shape === 'cutout') P.shape = 'circle';
    Object.assign(P, edPresDefaults(P.shape, 'right'));
  },
  bottom(P) {
    Object.assign(P, edPresDefaults(P.shape, 'right'), { x: 0.5 });
  },
  left: (P) => Object.assign(P, edPresDefaults(P.shape, 'left')),
  right: (P) => Object.assign(P, edPresDefaults(P.shape, 'right')),
};

export function presPlace(place) {
  const P = edPresLayer();
  if (!P || !Object.hasOwn(PLACES, place)) return;
  edPush();
  PLACES[place](P);
  ringPresenter(P, false);
  settled(P);
}

export function presRemove(redrawPanel) {
  edPush();
  ED.layers = ED.layers.filter((L) => L.type !== 'presenter' && !(L.type === 'wave' && L.under));
  edSelect(null);
  edRefresh(true);
  redrawPanel();
}

export function edAddPresenter(redrawPanel) {
  const photo = S.presenter.img;
  if (!photo) return edPickPresenter();
  const shape = S.presenter.cut || imageHasAlpha(photo) ? 'cutout' : 'circle';
  edAddLayer({
    type: 'presenter', shape, color: editPack(val('niche', '')).pres, glow: shape === 'circle', bounce: true,
    start: 0, end: edDur(), anIn: 'fade', anOut: 'none', name: 'Presenter', row: 0,
    ...edPresDefaults(shape, 'right'),
  });
  redrawPanel?.();
}

// The new-video screen's drop area shows the photo and its name.
function showOnStartScreen(name) {
  const thumb = $('esPresThumb');
  if (thumb) Object.assign(thumb, { src: S.presenter.url, hidden: false });
  if ($('esPresName')) $('esPresName').textContent = name;
  $('esPresDrop')?.classList.add('done');
}

// The picker is emptied at once, so the same photo can be chosen again.
export async function presenterPhotoChosen(input, redrawPanel) {
  const file = input.files?.[0];
  input.value = '';
  if (!file) return;
  const before = S.presenter.img;
  await loadPresenter(file);
  if (!S.presenter.img || S.presenter.img === before) return;
  S.presenter.cut = null;
  showOnStartScreen(file.name);
  if (!ED.open || !$('edStart')?.hidden) return;
  const presenters = ED.layers.filter((L) => L.type === 'presenter');
  if (!presenters.length) return edAddPresenter(redrawPanel);
  presenters.forEach(dropDrawnCache);
  if (presenters.some((L) => L.shape === 'cutout')) edDoCutout(false);
  else edRefresh(true);
  redrawPanel();
}
