// The pointer on the timeline and its ruler: the playhead, moving and trimming layers, moving a
// cut, swapping two scenes' footage, picking captions, and the tooltips of what is under it.
import { $ } from '../../core/dom.js';
import { ED, S } from '../../core/state.js';
import { seekPreview } from '../../playback/seek.js';
import { renderShotList } from '../../shots/shot-list.js';
import { dragStarted } from '../drag-math.js';
import { edPush } from '../history.js';
import { edDur, edLayer, edT } from '../layers.js';
import { edToast } from '../notes.js';
import { edRenderPanel, edSetTab } from '../panels/panels.js';
import { edRenderProps } from '../props.js';
import { edSelect, edSelUpdate } from '../selection.js';
import { edRedraw, edRefresh } from '../window.js';
import { CUT_SHOW_BEFORE, cutTime, moveSpan, SCENE_DRAG_PX, scenePressTime, trimEnd, trimStart } from './drag-rules.js';
import { edRenderTimeline, overRows, snapPoints, snapT, tlDrawLayerRow, tlDrawSceneRow, tlHit, tlMarkDrop, tlRowAt, tlTime, tlTip } from './timeline.js';

// A pressed layer shows on the picture from just after its start.
const SHOW_LAYER_AFTER = 0.01;
const SHOW_CAPTION_AFTER = 0.02;
// Panels whose content depends on the selected scene.
const SCENE_PANELS = new Set(['media', 'trans', 'filters', 'stock']);

// Pointer moves come faster than frames: one picture per display frame.
let pictureQueued = false;
function redrawPictureSoon() {
  if (pictureQueued) return;
  pictureQueued = true;
  requestAnimationFrame(() => {
    pictureQueued = false;
    edRedraw();
  });
}

function pressLayer(e, hit) {
  const L = edLayer(hit.id);
  edSelect({ kind: 'layer', id: L.id });
  ED.drag = {
    mode: hit.part, id: L.id, x: e.clientX, y: e.clientY, t: tlTime(e),
    start: L.start, end: L.end, row: L.row ?? 0, rows: overRows(), points: snapPoints(L), pushed: false,
  };
  const t = edT();
  if (hit.part === 'lmove' && (t < L.start || t > L.end)) seekPreview(L.start + SHOW_LAYER_AFTER);
}

function pressCut(e, hit) {
  if (hit.diamond) {
    edSelect({ kind: 'scene', i: hit.i });
    edSetTab('trans');
    return;
  }
  ED.drag = { mode: 'edge', a: hit.i, x: e.clientX, y: e.clientY, points: snapPoints(null), pushed: false };
}

function pressScene(e, hit) {
  edSelect({ kind: 'scene', i: hit.i });
  ED.drag = { mode: 'scene', i: hit.i, x: e.clientX, y: e.clientY, t: tlTime(e), moving: false };
  if (SCENE_PANELS.has(ED.tab)) edRenderPanel();
}

function pressCaption(hit) {
  seekPreview(S.captions[hit.ci].start + SHOW_CAPTION_AFTER);
  edSelect({ kind: 'cap', ci: hit.ci });
}

function pressPlayhead(e) {
  seekPreview(tlTime(e));
  ED.drag = { mode: 'ph' };
}

const PRESSES = { layer: pressLayer, cut: pressCut, scene: pressScene, cap: (e, hit) => pressCaption(hit) };

function capture(e) {
  try {
    e.currentTarget.setPointerCapture(e.pointerId);
  } catch {
    // A refused capture only means the drag ends when the pointer leaves.
  }
  e.preventDefault();
}

function onRowsDown(e) {
  if (e.button !== 0 || S.rendering) return;
  const hit = tlHit(e);
  (PRESSES[hit?.kind] ?? pressPlayhead)(e, hit);
  capture(e);
}

function onRulerDown(e) {
  if (e.button !== 0 || S.rendering) return;
  pressPlayhead(e);
  capture(e);
}

function layerMoved(d, e) {
  const L = edLayer(d.id);
  const snap = (t) => snapT(t, d.points);
  const dt = tlTime(e) - d.t;
  if (d.mode === 'lmove') Object.assign(L, moveSpan(d, dt, edDur(), snap));
  else if (d.mode === 'trimL') L.start = trimStart(d, L.end, dt, snap);
  else L.end = trimEnd(d, L.start, dt, edDur(), snap);
  const row = d.mode === 'lmove' ? tlRowAt(e) : null;
  if (row !== null && row !== (L.row ?? 0)) {
    L.row = row;
    edRenderTimeline();
  } else {
    tlDrawLayerRow(L.row ?? 0);
  }
  redrawPictureSoon();
}

function cutMoved(d, e) {
  const a = S.scenes[d.a];
  const b = S.scenes[d.a + 1];
  const cut = cutTime(tlTime(e), a, b, (t) => snapT(t, d.points));
  a.end = cut;
  b.start = cut;
  seekPreview(cut - CUT_SHOW_BEFORE);
  tlDrawSceneRow();
}

function sceneMoved(d, e) {
  if (!d.moving) d.moving = Math.hypot(e.clientX - d.x, e.clientY - d.y) > SCENE_DRAG_PX;
  if (!d.moving) return;
  const hit = tlHit(e);
  tlMarkDrop(hit?.kind === 'scene' && hit.i !== d.i ? hit.i : null);
}

function onMove(e) {
  const d = ED.drag;
  if (!d) {
    const tip = tlTip(tlHit(e));
    if (e.currentTarget.title !== tip) e.currentTarget.title = tip;
    return;
  }
  if (d.mode === 'ph') {
    seekPreview(tlTime(e));
    edSelUpdate();
  } else if (d.mode === 'scene') {
    sceneMoved(d, e);
  } else {
    // A press that trembles by a pixel or two changes nothing.
    if (!d.pushed) {
      if (!dragStarted(d, { x: e.clientX, y: e.clientY })) return;
      edPush();
      d.pushed = true;
    }
    if (d.mode === 'edge') cutMoved(d, e);
    else layerMoved(d, e);
  }
}

function swapFootage(i, j) {
  edPush();
  const a = S.scenes[i];
  const b = S.scenes[j];
  [a.itemId, b.itemId] = [b.itemId, a.itemId];
  a.locked = true;
  b.locked = true;
  edToast(`Swapped the footage of scenes ${i + 1} and ${j + 1}`);
  renderShotList();
  edRefresh(true);
}

function sceneReleased(d, e) {
  tlMarkDrop(null);
  const hit = d.moving ? tlHit(e) : null;
  if (hit?.kind === 'scene' && hit.i !== d.i) swapFootage(d.i, hit.i);
  else if (!d.moving) seekPreview(scenePressTime(d.t, S.scenes[d.i]));
  edSelUpdate();
}

function onUp(e) {
  const d = ED.drag;
  if (!d) return;
  ED.drag = null;
  if (d.mode === 'scene') sceneReleased(d, e);
  else if (d.pushed) {
    edRenderTimeline();
    edRenderProps();
    edRedraw();
  }
}

function toggleCaptions() {
  edPush();
  ED.capOff = !ED.capOff;
  edRefresh(true);
}

export function wireTimelinePointer() {
  const area = $('tlArea');
  const ruler = $('tlRuler');
  area.addEventListener('pointerdown', onRowsDown);
  ruler.addEventListener('pointerdown', onRulerDown);
  for (const el of [area, ruler]) {
    el.addEventListener('pointermove', onMove);
    el.addEventListener('pointerup', onUp);
    el.addEventListener('pointercancel', onUp);
  }
  $('tlHeads').addEventListener('click', (e) => {
    if (e.target.closest('#tlCapBtn')) toggleCaptions();
  });
}
