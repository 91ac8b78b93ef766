// The Studio's keys, and fitting the frame again when the window changes size.
import { $ } from '../core/dom.js';
import { ED } from '../core/state.js';
import { renderRunning } from '../playback/render-control.js';
import { togglePreview } from '../playback/play.js';
import { seekPreview } from '../playback/seek.js';
import { edSeekBy } from './bars.js';
import { edDelete, edDuplicate, edSplit } from './edit-actions.js';
import { edPush, edRedo, edUndo } from './history.js';
import { isTypingTarget, keyAction } from './keymap.js';
import { edDur, edSelLayer } from './layers.js';
import { edSelect } from './selection.js';
import { edRenderTimeline } from './timeline/timeline.js';
import { edFit, edRedraw } from './window.js';

function nudge(dx, dy) {
  const layer = edSelLayer();
  edPush(true);
  layer.x += dx;
  layer.y += dy;
  edRedraw();
}

function seekTo(t) {
  seekPreview(t);
  edRedraw();
}

const ACTIONS = {
  play: togglePreview,
  undo: edUndo,
  redo: edRedo,
  duplicate: edDuplicate,
  delete: edDelete,
  split: edSplit,
  deselect: () => edSelect(null),
  seekTo: ({ at }) => seekTo(at === 'end' ? edDur() : 0),
  nudge: ({ dx, dy }) => nudge(dx, dy),
  seek: ({ by }) => edSeekBy(by),
  none: () => {},
};

// The keys belong to the Studio only while nothing covers it and nothing is being typed.
function studioHasKeys() {
  return ED.open && !renderRunning() && $('edStart')?.hidden !== false && $('edExp')?.hidden !== false
    && !isTypingTarget(document.activeElement);
}

function onKey(e) {
  if (!studioHasKeys()) return;
  const action = keyAction(e, Boolean(edSelLayer()));
  if (!action) return;
  if (action.prevent) e.preventDefault();
  ACTIONS[action.act](action);
}

function onResize() {
  if (!ED.open) return;
  edFit();
  edRenderTimeline();
}

export function wireStudioKeys() {
  document.addEventListener('keydown', onKey);
  window.addEventListener('resize', onResize);
}
