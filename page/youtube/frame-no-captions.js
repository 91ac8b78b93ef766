// A frame of the video without captions, cover-fitted into another canvas. For the one draw the
// caption list is emptied and the render mark set, so neither real nor sample captions appear;
// both come back whatever the drawing does.
import { S } from '../core/state.js';
import { newCanvas } from '../presenter/canvas.js';
import { drawCover } from '../render/cover.js';
import { drawFrame } from '../render/frame.js';

// `settings`: the frame settings of a render (frameSettings({ rendering: true })).
export function drawFrameNoCaptions(ctx, t, settings) {
  const [width, height] = settings.size;
  const frame = newCanvas(width, height);
  const { captions, rendering } = S;
  S.captions = [];
  S.rendering = true;
  try {
    drawFrame(frame.getContext('2d'), t, settings);
  } finally {
    S.captions = captions;
    S.rendering = rendering;
  }
  drawCover(ctx, frame, 0, 0, ctx.canvas.width, ctx.canvas.height, 1);
}
