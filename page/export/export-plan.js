// The fixed arithmetic of an export: how many frames, their times, key frames, sound blocks and
// the progress figures.

export function frameCount(endT, fps) {
  return Math.max(1, Math.round(endT * fps));
}

// A key frame every 2 seconds, so players can seek anywhere quickly.
export function keyFrameEvery(fps) {
  return Math.max(1, Math.round(fps * 2));
}

// Timestamp and duration of frame i in whole microseconds.
export function frameTiming(i, fps) {
  const length = 1e6 / fps;
  return { timestamp: Math.round(i * length), duration: Math.round(length) };
}

// [first frame, frame count] of each block of `block` frames out of `length`.
export function soundBlocks(length, block) {
  const blocks = [];
  for (let start = 0; start < length; start += block) blocks.push([start, Math.min(block, length - start)]);
  return blocks;
}

// Seconds elapsed, speed as a multiple of real time and seconds left, after `elapsedMs` to reach t.
export function paceAt(t, endT, elapsedMs) {
  const elapsed = elapsedMs / 1000;
  const speed = t / Math.max(0.1, elapsed);
  return { elapsed, speed, left: Math.max(0, (endT - t) / Math.max(0.05, speed)) };
}
