// Panel actions that change the look: transitions, filters, colour, captions and niches.
import { $, val } from '../../core/dom.js';
import { ED, S } from '../../core/state.js';
import { lsDel } from '../../core/storage.js';
import { editPack, packTransition } from '../../editpacks/packs.js';
import { textStyle } from '../../layers/tables.js';
import { CC_IDS, syncColourLabels } from '../../looks/colour-controls.js';
import { applyNiche } from '../../niches/niche-controls.js';
import { frameControlsChanged } from '../../playback/preview.js';
import { TRANSITIONS } from '../../transitions/table.js';
import { dropDrawnCache } from '../drawn-cache.js';
import { edPush } from '../history.js';
import { edToast } from '../notes.js';
import { edRenderProps } from '../props.js';
import { edSelect } from '../selection.js';
import { edRenderTimeline } from '../timeline/timeline.js';
import { edRedraw, edRefresh } from '../window.js';
import { sceneAtPlayhead, selectedScene } from './sel-scene.js';

const COLOUR_RESET = { ccBright: '100', ccContrast: '100', ccSat: '100', ccWarm: '0' };
const DIM_DEFAULT = '25';

function setClassic(id, value) {
  const control = $(id);
  if (!control) return;
  control.value = value;
  control.dispatchEvent(new Event('change', { bubbles: true }));
}

export function transitionPicked(id, redrawPanel) {
  ED.trPick = id;
  const scene = selectedScene();
  if (scene && S.scenes[scene.i + 1]) {
    edPush();
    scene.tr = id;
    edToast('Transition set');
  } else {
    edToast('Select a scene (or press “All cuts”)');
  }
  redrawPanel();
  edRenderTimeline();
  edRenderProps();
}

export function allCuts() {
  edPush();
  const id = ED.trPick || 'fade';
  for (const scene of S.scenes) scene.tr = id;
  edToast(`All cuts: ${(TRANSITIONS.find((t) => t.id === id) ?? TRANSITIONS[0]).name}`);
  edRenderTimeline();
  edRedraw();
}

function mixTransitions(pack) {
  S.scenes.forEach((scene, i) => { scene.tr = packTransition(pack, i); });
}

export function mixedCuts() {
  edPush();
  mixTransitions(editPack(val('niche', '')));
  edToast('Mixed transitions');
  edRenderTimeline();
  edRedraw();
}

export function filterScope(arg, redrawPanel) {
  ED.filterOne = arg === 'one';
  if (ED.filterOne && !selectedScene()) {
    const scene = sceneAtPlayhead();
    if (scene) edSelect({ kind: 'scene', i: scene.i });
  }
  redrawPanel();
}

// "none" in scene scope is kept: that scene then shows no filter even under a whole-video one.
export function filterPicked(id, redrawPanel) {
  edPush();
  const scene = ED.filterOne ? selectedScene() : null;
  if (scene) {
    scene.grade = id;
    frameControlsChanged();
  } else {
    for (const s of S.scenes) s.grade = null;
    setClassic('grade', id);
  }
  redrawPanel();
  edRedraw();
  edRenderProps();
}

export function resetColour(redrawPanel) {
  edPush();
  for (const id of CC_IDS) {
    if ($(id)) $(id).value = COLOUR_RESET[id];
    lsDel(`sonavela.${id}`);
  }
  if ($('dimPct')) $('dimPct').value = DIM_DEFAULT;
  syncColourLabels();
  frameControlsChanged();
  redrawPanel();
  edRedraw();
}

export function showCaptions(on) {
  edPush();
  ED.capOff = !on;
  edRefresh(true);
}

export function templatePicked(id, redrawPanel) {
  edPush();
  setClassic('template', id);
  S.layoutCache.clear();
  redrawPanel();
  edRedraw();
}

// The niche's edit pack dresses what the project already has.
function dressWithPack(pack) {
  mixTransitions(pack);
  for (const L of ED.layers) {
    if (L.type === 'wave') L.color = pack.waveColor;
    else if (L.type === 'presenter') L.color = pack.pres;
    else if (L.type === 'text' && L.name === 'Title') {
      Object.assign(L, { style: pack.title, color: pack.titleColor, color2: pack.titleColor2 || textStyle(pack.title).color2 });
    } else continue;
    dropDrawnCache(L);
  }
}

export function nichePicked(id, redrawPanel) {
  edPush();
  applyNiche(id);
  dressWithPack(editPack(id));
  redrawPanel();
  edRefresh(true);
  edToast('Template look applied');
}
