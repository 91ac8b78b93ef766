// The preview canvas of step 7: the finished frame at the preview time, its size, the position
// slider and the time label. Playback moves the time; everything else only redraws.
import { $, on } from '../core/dom.js';
import { fmtTime } from '../core/format.js';
import { S } from '../core/state.js';
import { drawFrame, frameSize } from '../render/frame.js';
import { syncMedia } from '../render/sync-media.js';

const SOON_MS = 30;
let soonQueued = false;

export function applyFrameSize() {
  const canvas = $('preview');
  if (!canvas) return;
  const [W, H] = frameSize();
  if (canvas.width === W && canvas.height === H) return;
  canvas.width = W;
  canvas.height = H;
  S.layoutCache.clear();
  S.presenter.cache = null;
  S.presenter.cacheKey = '';
}

export function redrawPreview() {
  if (S.rendering) return;
  applyFrameSize();
  const canvas = $('preview');
  if (!canvas) return;
  if (!S.playing) syncMedia(S.scrubT, false);
  drawFrame(canvas.getContext('2d'), S.scrubT);
  updateTimeLabel();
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

// Controls whose change shows in the frame at once.
const REDRAWN_BY = ['template', 'ovSize', 'ovPos', 'ovX', 'ovFill', 'ovActive', 'aspect', 'outRes',
  'dimPct', 'vignette', 'kenburns', 'crossfade', 'grade', 'noiseType', 'noiseAmt', 'retro', 'motionAmt', 'atmos',
  'presSide', 'presWidth', 'presBase', 'presGap', 'presTrim', 'presShow', 'presSoften', 'presShadow', 'presPush'];

// Wired after the general controls, so stale caption layouts are already dropped.
export function wirePreviewRedraw() {
  on('resetTpl', 'click', redrawPreview);
  for (const id of REDRAWN_BY) {
    on(id, 'input', redrawPreview);
    on(id, 'change', redrawPreview);
  }
}
