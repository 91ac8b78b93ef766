// The preview canvas of step 7: the finished frame at the preview time, its size, the position
// slider and the time label. Playback moves the time; everything else only redraws. The frame
// settings are read from the controls when one of them changes, not for every drawn frame.
import { $, on } from '../core/dom.js';
import { fmtTime } from '../core/format.js';
import { S } from '../core/state.js';
import { drawFrame } from '../render/frame.js';
import { FRAME_CONTROLS, frameSettings } from '../render/frame-settings.js';
import { syncMedia } from '../render/sync-media.js';

const SOON_MS = 30;
let soonQueued = false;
let settings = null;
let captionBox = null;

function previewSettings() {
  settings ??= frameSettings();
  return settings;
}

// The caption block last drawn on the preview, in frame pixels, for editing it with the mouse.
export function previewCaptionBox() {
  return captionBox;
}

function sizeCanvas(canvas, [W, H]) {
  if (canvas.width === W && canvas.height === H) return;
  canvas.width = W;
  canvas.height = H;
  S.presenter.cache = null;
  S.presenter.cacheKey = '';
}

// The controls as they are now, taken up at start-up and before a render: the canvas gets the
// frame size the render will use.
export function applyFrameSize() {
  settings = frameSettings();
  const canvas = $('preview');
  if (canvas) sizeCanvas(canvas, settings.size);
}

export function redrawPreview() {
  if (S.rendering) return;
  const canvas = $('preview');
  if (!canvas) return;
  const frame = previewSettings();
  sizeCanvas(canvas, frame.size);
  if (!S.playing) syncMedia(S.scrubT, false);
  captionBox = drawFrame(canvas.getContext('2d'), S.scrubT, frame).captionBox;
  updateTimeLabel();
}

// For wiring that sets frame controls itself: the settings are read again and the frame redrawn.
export function frameControlsChanged() {
  settings = frameSettings();
  redrawPreview();
}

// Many events can arrive at once (videos seeked, caption edits); they share one redraw.
export function redrawPreviewSoon() {
  if (soonQueued) return;
  soonQueued = true;
  setTimeout(() => {
    soonQueued = false;
    redrawPreview();
  }, SOON_MS);
}

export function updateScrubMax() {
  const scrub = $('scrub');
  if (scrub) scrub.max = String(Math.max(1, Math.round((S.duration || 1) * 10)));
}

export function updateTimeLabel() {
  const label = $('timeLbl');
  if (label) label.textContent = `${fmtTime(S.scrubT)} / ${fmtTime(S.duration)}`;
  const scrub = $('scrub');
  if (scrub && document.activeElement !== scrub) scrub.value = String(Math.round(S.scrubT * 10));
}

function onControlChange(e) {
  if (FRAME_CONTROLS.has(e.target?.id)) frameControlsChanged();
}

// Listening on the document, these run after each control's own listeners (a chosen template sets
// its colours first).
export function wirePreviewRedraw() {
  document.addEventListener('input', onControlChange);
  document.addEventListener('change', onControlChange);
  on('resetTpl', 'click', frameControlsChanged);
}
