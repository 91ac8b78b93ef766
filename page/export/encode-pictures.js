// Draws every frame at its exact time and hands it to the video encoder, with at most a few
// frames waiting in the encoder so memory stays flat however long the video is.
import { sleep } from '../core/timing.js';
import { drawFrame } from '../render/frame.js';
import { noteFrameError } from '../render/frame-errors.js';
import { prepareVideosAt } from './export-clips.js';
import { throwIfFailed } from './export-job.js';
import { frameCount, frameTiming, keyFrameEvery } from './export-plan.js';
import { yieldNow } from './yield-now.js';

const MAX_QUEUED = 6;
const QUEUE_WAIT_MS = 2;
const PROGRESS_EVERY_MS = 300;

// A broken picture costs one frame's footage, never the export.
export function drawExportFrame(ctx, t, settings) {
  try {
    drawFrame(ctx, t, settings);
  } catch (err) {
    noteFrameError(err);
  }
}

// Where the time goes, published for the Studio's export dialog.
function resetExportPerf(codec) {
  const perf = { seek: 0, draw: 0, enc: 0, n: 0, codec };
  window.__exportPerf = perf;
  return perf;
}

// plan: { canvas, width, height, fps, endT, codec, settings }; progress(t) shows how far it got.
export async function encodePictures(encoder, plan, job, progress) {
  const { canvas, fps, endT, settings } = plan;
  const ctx = canvas.getContext('2d');
  const visibleRect = { x: 0, y: 0, width: plan.width, height: plan.height };
  const perf = resetExportPerf(plan.codec);
  const keyEvery = keyFrameEvery(fps);
  let shownAt = -Infinity;
  for (let i = 0, total = frameCount(endT, fps); i < total; i++) {
    if (job.cancelled) break;
    throwIfFailed(job);
    const t = i / fps;
    const begun = performance.now();
    await prepareVideosAt(t, fps);
    const placed = performance.now();
    drawExportFrame(ctx, t, settings);
    const drawn = performance.now();
    const frame = new VideoFrame(canvas, { ...frameTiming(i, fps), visibleRect });
    encoder.encode(frame, { keyFrame: i % keyEvery === 0 });
    frame.close();
    while (encoder.encodeQueueSize > MAX_QUEUED) await sleep(QUEUE_WAIT_MS);
    const handed = performance.now();
    perf.seek += placed - begun;
    perf.draw += drawn - placed;
    perf.enc += handed - drawn;
    perf.n += 1;
    if (handed - shownAt >= PROGRESS_EVERY_MS) {
      shownAt = handed;
      progress(t);
      // The page repaints and the stop button gets its turn.
      await yieldNow();
    }
  }
}
