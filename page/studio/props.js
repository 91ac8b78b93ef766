// The properties panel: one of four views of what is selected, and its fields' edits.
import { $, on } from '../core/dom.js';
import { setControls } from '../core/set-controls.js';
import { syncTemplateControls } from '../core/template-controls.js';
import { ED, S } from '../core/state.js';
import { frameControlsChanged } from '../playback/preview.js';
import { edDoCutout } from './cutout.js';
import { dropDrawnCache } from './drawn-cache.js';
import { edPush } from './history.js';
import { edDur, edSelLayer } from './layers.js';
import { runPanelAction } from './props-actions.js';
import { captionsView } from './props-captions.js';
import { layerView } from './props-layer.js';
import { projectView } from './props-project.js';
import { sceneView } from './props-scene.js';
import { layerValue, shownValue } from './prop-values.js';
import { edRenderTimeline } from './timeline/timeline.js';
import { edRedraw, edRefresh } from './window.js';

function view() {
  const sel = ED.sel;
  const L = edSelLayer();
  if (L) return layerView(L);
  if (sel?.kind === 'scene' && S.scenes[sel.i]) return sceneView(sel.i);
  if (sel?.kind === 'cap') return captionsView();
  return projectView();
}

// The panel starts at its top when it shows something else, and keeps its place when it is drawn
// again for the same thing.
let shownFor = '';

export function edRenderProps() {
  const root = $('edProps');
  if (!root) return;
  root.replaceChildren(...view());
  const showing = JSON.stringify(ED.sel);
  if (showing !== shownFor) root.scrollTop = 0;
  shownFor = showing;
}

const isFinalOnly = (input) => input.tagName === 'SELECT' || input.type === 'number';
const valueOf = (input) => (input.type === 'checkbox' ? input.checked : input.value);
// A final change of these draws the panel again: they change which fields it shows.
const REDRAWS_PANEL = new Set(['style', 'kind', 'shape']);
const SCENE_FIELDS = new Set(['tr', 'grade']);

function editLayer(input, final) {
  const L = edSelLayer();
  if (!L || final !== isFinalOnly(input)) return;
  edPush(true);
  const field = input.dataset.f;
  L[field] = layerValue(field, valueOf(input), L, edDur());
  dropDrawnCache(L);
  const show = input.parentElement.querySelector('output');
  if (show) show.textContent = shownValue(field, L[field]);
  if (field === 'shape' && L.type === 'presenter' && L.shape === 'cutout' && !S.presenter.cut) edDoCutout(false);
  if (field === 'start' || field === 'end') edRenderTimeline();
  if (final && REDRAWS_PANEL.has(field)) edRenderProps();
  edRedraw();
}

function editScene(input, final) {
  const scene = S.scenes[ED.sel?.i];
  const field = input.dataset.f;
  if (!final || ED.sel?.kind !== 'scene' || !scene || !SCENE_FIELDS.has(field)) return;
  edPush();
  if (input.value) scene[field] = input.value;
  else delete scene[field];
  edRenderTimeline();
  edRedraw();
}

const COLOUR_MARKS = { ovFill: 'fill', ovActive: 'active' };

function editCaptions(input, final) {
  const field = input.dataset.f;
  if (field === 'capOff') {
    if (!final) return;
    edPush();
    ED.capOff = input.checked;
    edRefresh(true);
    return;
  }
  if (input.tagName === 'SELECT' ? !final : final) return;
  edPush(true);
  setControls({ [field]: input.value });
  if (field === 'template') syncTemplateControls();
  if (Object.hasOwn(COLOUR_MARKS, field)) S.colorOverride[COLOUR_MARKS[field]] = true;
  S.layoutCache.clear();
  frameControlsChanged();
  if (field === 'template') edRenderProps();
  edRedraw();
}

const EDITORS = { layer: editLayer, scene: editScene, cap: editCaptions };

// `final` for the field's change event, otherwise its input event.
export function edPropInput(e, final) {
  const input = e.target;
  EDITORS[input.dataset?.scope]?.(input, final);
}

export function wireProps() {
  on('edProps', 'input', (e) => edPropInput(e, false));
  on('edProps', 'change', (e) => edPropInput(e, true));
  on('edProps', 'click', (e) => {
    const button = e.target.closest('button[data-act]');
    if (button) runPanelAction(button.dataset.act);
  });
}
