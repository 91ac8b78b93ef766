// The caption block on the preview canvas handled with the mouse: drag to move, wheel to resize,
// double-click to change the words. It writes the same placement controls as the Look step.
import { $, num } from '../core/dom.js';
import { setControls } from '../core/set-controls.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { renderCapList } from '../voice/caption-list.js';
import { setCaptionText } from '../voice/caption-text.js';
import { DEMO } from './demo.js';
import { frameControlsChanged, previewCaptionBox, redrawPreview } from '../playback/preview.js';
import { currentTemplate } from '../render/frame-settings.js';
import { dragPlacement, editFieldPlace, overCaption, previewPoint, wheelSize } from './preview-editing-geometry.js';
import { wireInlineEdit } from '../core/inline-edit.js';

const SAMPLE_ONLY = 'This is only a sample caption. Transcribe your voiceover first, then double-click a real caption to change its words.';

let drag = null;
let redrawQueued = false;

function pointOf(canvas, e) {
  return previewPoint(canvas.getBoundingClientRect(), canvas.width, canvas.height, e.clientX, e.clientY);
}

// Pointer moves come faster than frames; one redraw per frame is enough.
function redrawSoon() {
  if (redrawQueued) return;
  redrawQueued = true;
  requestAnimationFrame(() => {
    redrawQueued = false;
    frameControlsChanged();
  });
}

// Over the caption drawn last, while no render runs.
function overDrawnCaption(point) {
  return overCaption(previewCaptionBox(), point, S.rendering);
}

function onPointerDown(e) {
  const canvas = e.currentTarget;
  const point = pointOf(canvas, e);
  if (e.button !== 0 || !overDrawnCaption(point)) return;
  const box = previewCaptionBox();
  drag = { x: point.x, y: point.y, centre: box.y + box.h / 2, shift: num('ovX', 0) };
  canvas.setPointerCapture(e.pointerId);
  canvas.classList.add('capDrag');
}

function onPointerMove(e) {
  const canvas = e.currentTarget;
  const point = pointOf(canvas, e);
  if (!drag) {
    canvas.classList.toggle('capHover', overDrawnCaption(point));
    return;
  }
  const { ovPos, ovX } = dragPlacement(drag, point, canvas.width, canvas.height);
  setControls({ ovPos, ovX });
  redrawSoon();
}

function endDrag(e) {
  if (!drag) return;
  drag = null;
  e.currentTarget.classList.remove('capDrag');
  frameControlsChanged();
}

function onPointerLeave(e) {
  if (!drag) e.currentTarget.classList.remove('capHover');
}

function onWheel(e) {
  if (!overDrawnCaption(pointOf(e.currentTarget, e))) return;
  e.preventDefault();
  const size = wheelSize(num('ovSize', 0), currentTemplate().size, e.deltaY);
  if (size === null) return;
  setControls({ ovSize: size });
  frameControlsChanged();
}

// Enter or leaving the field saves, Escape closes without saving; whichever comes first closes it.
function editWords(canvas, cap) {
  $('capEdit')?.remove();
  const frame = canvas.parentElement;
  const place = editFieldPlace(canvas.getBoundingClientRect(), frame.getBoundingClientRect(), previewCaptionBox(), canvas.width);
  const field = document.createElement('input');
  field.type = 'text';
  field.id = 'capEdit';
  field.dir = 'auto';
  field.value = cap.words.map((w) => w.w).join(' ');
  Object.assign(field.style, { left: `${place.left}px`, top: `${place.top}px`, width: `${place.width}px` });
  wireInlineEdit(field, (save) => {
    if (save && setCaptionText(cap, field.value)) renderCapList();
    field.remove();
    redrawPreview();
  });
  frame.append(field);
  field.focus();
  field.select();
}

function onDoubleClick(e) {
  const canvas = e.currentTarget;
  if (!overDrawnCaption(pointOf(canvas, e))) return;
  const { cap } = previewCaptionBox();
  if (cap === DEMO) {
    setStatus('renderStatus', SAMPLE_ONLY, 'warn');
    return;
  }
  editWords(canvas, cap);
}

export function wirePreviewEditing() {
  const canvas = $('preview');
  if (!canvas) return;
  canvas.addEventListener('pointerdown', onPointerDown);
  canvas.addEventListener('pointermove', onPointerMove);
  canvas.addEventListener('pointerup', endDrag);
  canvas.addEventListener('pointercancel', endDrag);
  canvas.addEventListener('pointerleave', onPointerLeave);
  canvas.addEventListener('wheel', onWheel, { passive: false });
  canvas.addEventListener('dblclick', onDoubleClick);
}
