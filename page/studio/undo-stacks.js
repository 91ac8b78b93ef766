// The Studio's one undo history and its two buttons. Kept apart from the snapshots so that the
// voice and transcription steps can empty it without reaching into the Studio.
import { $ } from '../core/dom.js';
import { ED } from '../core/state.js';
import { undoHistory } from './undo-history.js';

export const studioHistory = undoHistory(ED, () => performance.now());

export function edUndoState() {
  if ($('edUndo')) $('edUndo').disabled = !ED.hist.length;
  if ($('edRedo')) $('edRedo').disabled = !ED.fut.length;
}

// A new voiceover or transcript: no undo may bring back another recording's project.
export function edForgetHistory() {
  studioHistory.clear();
  edUndoState();
}
