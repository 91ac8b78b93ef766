// The preview canvas of step 7 as far as the page can draw it yet: a plain frame of the chosen
// shape with the caption on screen (the sample caption while there are none), so the caption
// controls show their effect at once.
import { $, on, val } from '../core/dom.js';
import { S } from '../core/state.js';
import { captionAt } from '../voice/caption-at.js';
import { DEMO, DEMO_TIME } from './demo.js';
import { drawCaption } from './draw.js';

const SHAPES = { '16:9': [1920, 1080], '9:16': [1080, 1920], '1:1': [1080, 1080] };
const REDRAWN_BY = ['template', 'ovSize', 'ovPos', 'ovX', 'ovFill', 'ovActive', 'aspect', 'outRes'];

function frameShape() {
  const [w, h] = SHAPES[val('aspect', '16:9')] ?? SHAPES['16:9'];
  const scale = val('outRes', '1080') === '720' ? 2 / 3 : 1;
  const even = (side) => Math.round((side * scale) / 2) * 2;
  return [even(w), even(h)];
}

function shownCaption() {
  if (S.captions.length) return { caption: captionAt(S.scrubT), t: S.scrubT };
  return S.rendering ? { caption: null, t: 0 } : { caption: DEMO, t: DEMO_TIME };
}

export function drawPlainPreview() {
  const canvas = $('preview');
  if (!canvas) return;
  const [W, H] = frameShape();
  if (canvas.width !== W || canvas.height !== H) {
    canvas.width = W;
    canvas.height = H;
    S.layoutCache.clear();
  }
  const ctx = canvas.getContext('2d');
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, W, H);
  S.capBox = null;
  const { caption, t } = shownCaption();
  if (caption) drawCaption(ctx, caption, t, W, H, { x0: 0.07 * W, x1: 0.93 * W });
}

export function wirePlainPreview() {
  on('resetTpl', 'click', drawPlainPreview);
  for (const id of REDRAWN_BY) {
    on(id, 'input', drawPlainPreview);
    on(id, 'change', drawPlainPreview);
  }
}
