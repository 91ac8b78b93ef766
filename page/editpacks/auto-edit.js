// The automatic edit laid into the Studio: the plan made from the project, then its layers added
// quietly (no undo step, no selection) and the scenes given their transitions.
import { setControls } from '../core/set-controls.js';
import { ED, S } from '../core/state.js';
import { currentNiche } from '../niches/current-niche.js';
import { frameSize } from '../render/frame-settings.js';
import { edAddLayer, edDur } from '../studio/layers.js';
import { edPresDefaults } from '../studio/presenter-place.js';
import { autoEditPlan } from './auto-edit-plan.js';
import { editPack } from './packs.js';
import { titleText } from './title-text.js';

export function edTitleText() {
  return titleText(S.brief, S.captions);
}

function chosenPresenter() {
  if (!ED.usePres || !S.presenter.img) return null;
  return { shape: ED.presShape, place: edPresDefaults(ED.presShape, ED.presSide) };
}

export function edAutoEdit() {
  Object.assign(ED, { layers: [], sel: null, hist: [], fut: [] });
  const plan = autoEditPlan({
    pack: editPack(currentNiche()?.id),
    length: edDur(),
    frame: frameSize(),
    presenter: chosenPresenter(),
    captions: S.captions,
    sceneCount: S.scenes.length,
    title: edTitleText(),
  });
  for (const layer of plan.layers) edAddLayer(layer, true);
  setControls(plan.captions);
  S.scenes.forEach((scene, i) => { scene.tr = plan.transitions[i]; });
  S.layoutCache.clear();
}
