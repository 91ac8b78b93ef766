// Draws every frame at its exact time and hands it to its segment's video encoder, the segments'
// frames in turn, with at most a few frames waiting in each encoder so memory stays flat however
// long the video is.
import { sleep } from '../core/timing.js';
import { drawFrame } from '../render/frame.js';
import { noteFrameError } from '../render/frame-errors.js';
import { prepareVideosAt } from './export-clips.js';
import { throwIfFailed } from './export-job.js';
import { closeSegments } from './export-segments.js';
import { framesInOrder, frameTiming, keyFrameEvery } from './export-plan.js';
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

// Where the time goes, published for the Studio's export dialog; `segments`: encoders side by side.
function resetExportPerf(codec, segments) {
  const perf = { seek: 0, draw: 0, enc: 0, n: 0, codec, segments };
  window.__exportPerf = perf;
  return perf;
}

// The frame's settings with the segment's decoded clip pictures, or with the clip elements placed.
async function clipsAt(segment, t, plan) {
  if (!segment.clips) {
    await prepareVideosAt(t, plan.fps);
    return plan.settings;
  }
  return { ...plan.settings, clips: await segment.clips.picturesAt(t) };
}

// One frame of one segment: clips placed, drawn, encoded; a key frame every keyEvery frames.
async function encodeNext(segment, plan, keyEvery, perf) {
  const { fps, width, height } = plan;
  const i = segment.next;
  const t = i / fps;
  const begun = performance.now();
  const settings = await clipsAt(segment, t, plan);
  const placed = performance.now();
  drawExportFrame(segment.ctx, t, settings);
  const drawn = performance.now();
  const frame = new VideoFrame(segment.ctx.canvas, { ...frameTiming(i, fps), visibleRect: { x: 0, y: 0, width, height } });
  segment.encoder.encode(frame, { keyFrame: i % keyEvery === 0 });
  frame.close();
  while (segment.encoder.encodeQueueSize > MAX_QUEUED) await sleep(QUEUE_WAIT_MS);
  const handed = performance.now();
  segment.next += 1;
  perf.seek += placed - begun;
  perf.draw += drawn - placed;
  perf.enc += handed - drawn;
  return handed;
}

// Encoders that set up their decoders differently would make a file that not every player
// follows: the first segment's encoder then makes the whole range alone.
function oneEncoderIfMixed(segments, total, mp4, perf) {
  if (segments.length < 2 || !mp4.videoConfigsDiffer()) return segments;
  perf.segments = 1;
  closeSegments(segments.slice(1));
  mp4.dropVideoSegments(1);
  segments[0].end = total;
  return segments.slice(0, 1);
}

// plan: { width, height, fps, total, codec, settings }; segments from openSegments; progress(t, doneT)
// shows how far the video is made in order and how far all segments together got. Resolves with
// the segments still in use.
export async function encodePictures(segments, plan, job, mp4, progress) {
  const perf = resetExportPerf(plan.codec, segments.length);
  const keyEvery = keyFrameEvery(plan.fps);
  let active = segments;
  let shownAt = -Infinity;
  for (;;) {
    active = oneEncoderIfMixed(active, plan.total, mp4, perf);
    const open = active.filter((segment) => segment.next < segment.end);
    if (!open.length) break;
    for (const segment of open) {
      if (job.cancelled) return active;
      throwIfFailed(job);
      const handed = await encodeNext(segment, plan, keyEvery, perf);
      perf.n = framesInOrder(active.map((s) => [s.start, s.end]), active.map((s) => s.next));
      if (handed - shownAt >= PROGRESS_EVERY_MS) {
        shownAt = handed;
        const done = active.reduce((sum, s) => sum + s.next - s.start, 0);
        progress((perf.n - 1) / plan.fps, (done - 1) / plan.fps);
        // The page repaints and the stop button gets its turn.
        await yieldNow();
      }
    }
  }
  return active;
}
