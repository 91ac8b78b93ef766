// Segment-parallel encoding: the export range is cut at key frames into segments, each encoded by
// an encoder of its own with the same settings, while one loop draws their frames in turn. How
// many: one per core (at most MOST_SEGMENTS), as many as will open, never more than the range has
// key-frame intervals. Each segment decodes the project's clips itself; projects with clips the
// export cannot decode use one encoder, as a clip element shows the right frame only while it
// plays along with the frames asked of it in order.
import { SegmentClips } from '../clip-decode/clip-frames.js';
import { clipsInProject } from './export-clips.js';
import { noteEncoderError } from './export-job.js';
import { keyFrameEvery, frameCount, segmentRanges } from './export-plan.js';

const MOST_SEGMENTS = 4;

// Tests set `count` to choose the number of segments instead of the machine.
export const segmentSetting = { count: null };

// clipsDecoded: whether the segments decode every clip themselves.
export function wantedSegments(cores, clipsDecoded) {
  if (!clipsDecoded && clipsInProject().length) return 1;
  return segmentSetting.count ?? Math.min(MOST_SEGMENTS, Math.max(1, cores || 1));
}

function newEncoder(run, job, mp4, index) {
  const encoder = new VideoEncoder({ output: (chunk, meta) => mp4.addVideo(chunk, meta, index), error: noteEncoderError(job) });
  encoder.configure({ ...run.video.cfg, width: run.width, height: run.height });
  return encoder;
}

// A further encoder counts only once it has configured: a browser may allow fewer than asked.
// Its errors count for the export from then on.
async function extraEncoder(run, job, mp4, index) {
  const probe = { failure: null };
  let report = noteEncoderError(probe);
  const encoder = new VideoEncoder({ output: (chunk, meta) => mp4.addVideo(chunk, meta, index), error: (e) => report(e) });
  try {
    encoder.configure({ ...run.video.cfg, width: run.width, height: run.height });
    await encoder.flush();
    if (!probe.failure && encoder.state === 'configured') {
      report = noteEncoderError(job);
      return encoder;
    }
  } catch {
    // Refused: the segments already open do the work.
  }
  closeEncoder(encoder);
  return null;
}

export function closeEncoder(encoder) {
  try {
    encoder?.close();
  } catch {
    // Already closed by its own error.
  }
}

// The canvas a segment draws on: the preview for the first, one of the same size for the others.
function canvasFor(index, canvas) {
  if (index === 0) return canvas;
  return Object.assign(document.createElement('canvas'), { width: canvas.width, height: canvas.height });
}

// → [{ encoder, ctx, clips, start, end, next }], the first segment on the preview canvas, exactly
// as a single encoder would run; `clips` (SegmentClips, or null when clips play as elements) from
// run.clipTracks.
export async function openSegments(run, job, mp4) {
  const total = frameCount(run.endT, run.fps);
  const ranges = segmentRanges(total, keyFrameEvery(run.fps), wantedSegments(navigator.hardwareConcurrency, Boolean(run.clipTracks)));
  const encoders = [newEncoder(run, job, mp4, 0)];
  for (let k = 1; k < ranges.length; k++) {
    const encoder = await extraEncoder(run, job, mp4, k);
    if (!encoder) break;
    encoders.push(encoder);
  }
  const used = encoders.length === ranges.length ? ranges : segmentRanges(total, keyFrameEvery(run.fps), encoders.length);
  encoders.slice(used.length).forEach(closeEncoder);
  return used.map(([start, end], k) => ({
    encoder: encoders[k],
    ctx: canvasFor(k, run.canvas).getContext('2d'),
    clips: run.clipTracks && new SegmentClips(run.clipTracks),
    start, end, next: start,
  }));
}

export function closeSegments(segments) {
  for (const segment of segments) {
    closeEncoder(segment.encoder);
    segment.clips?.close();
  }
}
