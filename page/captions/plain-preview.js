// The preview canvas of step 7: the finished frame at the scrub time, redrawn when a control
// that changes it moves, so the caption controls show their effect at once.
import { $, on } from '../core/dom.js';
import { S } from '../core/state.js';
import { drawFrame, frameSize } from '../render/frame.js';

const REDRAWN_BY = ['template', 'ovSize', 'ovPos', 'ovX', 'ovFill', 'ovActive', 'aspect', 'outRes',
  'dimPct', 'vignette', 'kenburns', 'crossfade'];

export function drawPlainPreview() {
  const canvas = $('preview');
  if (!canvas) return;
  const [W, H] = frameSize();
  if (canvas.width !== W || canvas.height !== H) {
    canvas.width = W;
    canvas.height = H;
    S.layoutCache.clear();
  }
  drawFrame(canvas.getContext('2d'), S.scrubT);
}

export function wirePlainPreview() {
  on('resetTpl', 'click', drawPlainPreview);
  for (const id of REDRAWN_BY) {
    on(id, 'input', drawPlainPreview);
    on(id, 'change', drawPlainPreview);
  }
}
