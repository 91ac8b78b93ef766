// "Redo the auto edit": the template's own texts, stickers and wave in place of the user's, as
// one undo step; a failure puts the project and its history back as they were.
import { ED } from '../../core/state.js';
import { edAutoEdit } from '../../editpacks/auto-edit.js';
import { edRestore, edSnap, edUndoState } from '../history.js';
import { edToast } from '../notes.js';
import { edRefresh } from '../window.js';

const FAILED_MS = 4000;

export function edRedoAutoEdit() {
  if (!window.confirm('Redo the automatic edit? Your own texts and stickers will be replaced.')) return;
  const snap = edSnap();
  const [hist, fut] = [[...ED.hist], [...ED.fut]];
  try {
    edAutoEdit();
  } catch (err) {
    edRestore(snap);
    Object.assign(ED, { hist, fut });
    edUndoState();
    edToast(err.message, FAILED_MS);
    return;
  }
  ED.hist = [snap];
  ED.fut = [];
  edRefresh(true);
  edToast('Auto edit done');
}
