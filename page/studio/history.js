// Undo and redo: snapshots of the project taken before each edit, and putting one back.
import { readControl, writeControl } from '../core/control-values.js';
import { $ } from '../core/dom.js';
import { ED, S } from '../core/state.js';
import { syncColourLabels } from '../looks/colour-controls.js';
import { renderShotList } from '../shots/shot-list.js';
import { renderCapList } from '../voice/caption-list.js';
import { KEPT_CONTROLS } from './kept-settings.js';
import { edToast } from './notes.js';
import { edRenderPanel } from './panels/panels.js';
import { readSnapshot, snapshotKeepers, takeSnapshot } from './snapshot.js';
import { edUndoState, studioHistory } from './undo-stacks.js';
import { edRefresh } from './window.js';
import { noteProjectChange } from '../project/changes.js';

export { edUndoState };
export { ED_SETTINGS } from './kept-settings.js';

const keepers = snapshotKeepers();

export function edSnap() {
  return takeSnapshot(
    {
      layers: ED.layers,
      capOff: ED.capOff,
      scenes: S.scenes,
      settings: KEPT_CONTROLS.map((id) => [id, readControl(id)]),
      aspect: readControl('aspect'),
      marks: { ...S.colorOverride },
      captions: S.captions,
    },
    keepers,
  );
}

// The shape goes back as the frame size it had; the layers were sized for it then.
export function restoreShape(aspect) {
  const control = $('aspect');
  if (!control || aspect === null || control.value === aspect) return;
  control.value = aspect;
  control.dispatchEvent(new Event('change', { bubbles: true }));
  if ($('edAspect')) $('edAspect').value = aspect;
}

function selectionGone(sel) {
  if (sel?.kind === 'layer') return !ED.layers.some((L) => L.id === sel.id);
  if (sel?.kind === 'scene') return sel.i >= S.scenes.length;
  if (sel?.kind === 'cap') return sel.ci !== undefined && sel.ci >= S.captions.length;
  return false;
}

export function edRestore(snap) {
  const project = readSnapshot(snap, keepers, S.captions);
  ED.layers = project.layers;
  ED.capOff = project.capOff;
  S.scenes = project.scenes;
  for (const [id, value] of project.settings) writeControl(id, value);
  S.colorOverride = { ...project.marks };
  const captionsChanged = project.captions !== S.captions;
  S.captions = project.captions;
  restoreShape(project.aspect);
  if (selectionGone(ED.sel)) ED.sel = null;
  syncColourLabels();
  S.layoutCache.clear();
  renderShotList();
  if (captionsChanged) renderCapList();
  edRefresh(true);
  edRenderPanel();
}

// Before every edit; `merge` for continuous ones (sliders, typing, nudges, wheel).
export function edPush(merge) {
  noteProjectChange();
  if (studioHistory.push(merge, edSnap)) edUndoState();
}

// Not during a pointer drag: the drag still holds a layer that the restore would replace.
function step(move, note) {
  if (ED.drag || !move(edSnap, edRestore)) return;
  edUndoState();
  edToast(note);
}

export function edUndo() {
  step((snap, restore) => studioHistory.undo(snap, restore), 'Undone');
}

export function edRedo() {
  step((snap, restore) => studioHistory.redo(snap, restore), 'Redone');
}
