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

// Seconds elapsed, speed as a multiple of real time and seconds left, after `elapsedMs` to make
// `doneT` seconds of video (more than t, the part finished in order, when segments run side by side).
export function paceAt(t, endT, elapsedMs, doneT = t) {
  const elapsed = elapsedMs / 1000;
  const speed = doneT / Math.max(0.1, elapsed);
  return { elapsed, speed, left: Math.max(0, (endT - doneT) / Math.max(0.05, speed)) };
}

// Segments encoded side by side: [first frame, end frame) ranges that start on key frames, about
// equally long. Fewer than `count` come out when the range has fewer key-frame intervals.
export function segmentRanges(total, keyEvery, count) {
  const starts = [0];
  for (let k = 1; k < count; k++) {
    const start = Math.round((k * total) / count / keyEvery) * keyEvery;
    if (start > starts.at(-1) && start < total) starts.push(start);
  }
  return starts.map((start, k) => [start, starts[k + 1] ?? total]);
}

// Frames finished in time order: whole segments from the start, then the finished part of the
// first unfinished one. `next[k]` is the next frame segment k would make.
export function framesInOrder(ranges, next) {
  let done = 0;
  for (const [k, [start, end]] of ranges.entries()) {
    done += next[k] - start;
    if (next[k] < end) break;
  }
  return done;
}
