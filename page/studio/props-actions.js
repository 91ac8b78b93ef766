// The properties panel's buttons.
import { $ } from '../core/dom.js';
import { setControls } from '../core/set-controls.js';
import { ED, S } from '../core/state.js';
import { stockQuery } from '../footage/stock-clips.js';
import { frameControlsChanged } from '../playback/preview.js';
import { videoShot } from '../shots/video-shot.js';
import { renderCapList } from '../voice/caption-list.js';
import { setCaptionText } from '../voice/caption-text.js';
import { edDoCutout } from './cutout.js';
import { edDelete, edDuplicate, edSplit } from './edit-actions.js';
import { edPush } from './history.js';
import { edDur, edSelLayer } from './layers.js';
import { edBusy, edToast } from './notes.js';
import { edPickMedia, edPickPresenter, edSetTab, edStockSearch } from './panels/panels.js';
import { shownCaption } from './props-captions.js';
import { edSceneAI } from './scene-ai.js';
import { edShowStart } from './start-screen.js';
import { edRedraw, edRefresh } from './window.js';

// Layer buttons act on the selected layer; each takes its undo snapshot first.
function onLayer(change) {
  return () => {
    const L = edSelLayer();
    if (!L) return;
    edPush();
    change(L);
  };
}

function toEnd(L, front) {
  ED.layers.splice(ED.layers.indexOf(L), 1);
  if (front) ED.layers.push(L);
  else ED.layers.unshift(L);
  edRefresh(true);
  edToast(front ? 'Moved to the front' : 'Moved to the back');
}

function saveWords() {
  const cap = shownCaption();
  const words = $('edProps').querySelector('[data-f="words"]');
  if (!cap || !words) return;
  edPush();
  if (!setCaptionText(cap, words.value)) return;
  renderCapList();
  edRefresh(true);
  edToast('Caption saved');
}

function resetCaptionPlace() {
  edPush();
  setControls({ ovSize: 0, ovPos: 0, ovX: 0 });
  S.layoutCache.clear();
  frameControlsChanged();
  edRefresh(true);
}

const selectedScene = () => (ED.sel?.kind === 'scene' ? ED.sel.i : -1);

function stockForScene() {
  const i = selectedScene();
  if (!S.scenes[i]) return;
  ED.stockQ = stockQuery(S.scenes[i]);
  edSetTab('stock');
  edStockSearch();
}

function uploadForScene() {
  ED.uploadFor = selectedScene();
  edPickMedia();
}

async function aiClip() {
  const i = selectedScene();
  if (!S.scenes[i]) return;
  edBusy(`Making an AI video clip for scene ${i + 1}… this takes a few minutes`);
  try {
    await videoShot(i);
  } finally {
    edBusy('');
    edRefresh(true);
  }
}

const ACTIONS = {
  hide: onLayer((L) => {
    L.hidden = !L.hidden;
    edRefresh(true);
  }),
  copy: edDuplicate,
  delete: edDelete,
  front: onLayer((L) => toEnd(L, true)),
  back: onLayer((L) => toEnd(L, false)),
  centre: onLayer((L) => {
    L.x = 0.5;
    L.y = 0.5;
    edRedraw();
  }),
  whole: onLayer((L) => {
    L.start = 0;
    L.end = edDur();
    edRefresh(true);
  }),
  presPhoto: edPickPresenter,
  cutout: () => edDoCutout(true),
  saveWords,
  capReset: resetCaptionPlace,
  newVideo: edShowStart,
  sceneAI: edSceneAI,
  stock: stockForScene,
  upload: uploadForScene,
  aiClip,
  split: edSplit,
};

export function runPanelAction(act) {
  if (Object.hasOwn(ACTIONS, act)) ACTIONS[act]();
}
