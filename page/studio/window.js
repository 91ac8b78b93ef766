// The Studio window: opening, closing, fitting the frame, redrawing.
import { $, val } from '../core/dom.js';
import { ED, S } from '../core/state.js';
import { lsSet } from '../core/storage.js';
import { stopPreview } from '../playback/play.js';
import { applyFrameSize, redrawPreview } from '../playback/preview.js';
import { frameSize } from '../render/frame-settings.js';
import { fitFrame } from './fit.js';
import { startFrameLoop, stopFrameLoop } from './frame-loop.js';
import { edUndoState } from './history.js';
import { edSetTab } from './panels/panels.js';
import { edRenderProps } from './props.js';
import { edSelUpdate } from './selection.js';
import { edShowStart } from './start-screen.js';
import { edRenderTimeline } from './timeline/timeline.js';

export const UI_KEY = 'sonavela.ui';

export function edOpen() {
  if (ED.open) return;
  ED.open = true;
  lsSet(UI_KEY, 'studio');
  stopPreview();
  const canvas = $('preview');
  ED.prevHome = { parent: canvas.parentNode, next: canvas.nextSibling };
  $('edFrame').insertBefore(canvas, $('edHit'));
  $('ed').classList.add('on');
  document.body.classList.add('edOn');
  $('edAspect').value = val('aspect', '16:9');
  edFit();
  edSetTab(ED.tab || 'media');
  edRefresh(true);
  if (!S.scenes.length) edShowStart();
  startFrameLoop();
}

export function edClose() {
  if (!ED.open) return;
  ED.open = false;
  stopPreview();
  const canvas = $('preview');
  const { parent, next } = ED.prevHome;
  parent.insertBefore(canvas, next?.parentNode === parent ? next : null);
  $('ed').classList.remove('on');
  document.body.classList.remove('edOn');
  stopFrameLoop();
  redrawPreview();
}

export function edFit() {
  const view = $('edView');
  const frame = $('edFrame');
  if (!view || !frame) return;
  const { width, height } = fitFrame(frameSize(), view.clientWidth, view.clientHeight);
  frame.style.width = `${width}px`;
  frame.style.height = `${height}px`;
  edSelUpdate();
}

export function edRefresh(all) {
  applyFrameSize();
  redrawPreview();
  if (all) {
    edRenderTimeline();
    edRenderProps();
  }
  edSelUpdate();
  edUndoState();
}

// While playing, the playback loop draws the picture.
export function edRedraw() {
  if (!S.playing) redrawPreview();
  edSelUpdate();
}
