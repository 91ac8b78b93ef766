// Which decoded frame a clip shows at a play position, and where decoding must start to make it:
// the frame whose presentation time is the latest at or before the position (the first frame
// before it), decoded from the key frame at or before that frame in decode order.

// Positions a microsecond short of a frame's time still show that frame.
const SLACK_SECONDS = 1e-6;

// Decode-order indices of `samples` in presentation order.
export function presentationOrder(samples) {
  return samples.map((_, i) => i).sort((a, b) => samples[a].pts - samples[b].pts);
}

// The decode-order index of the sample shown at `seconds`. `order` from presentationOrder.
export function sampleShownAt(samples, order, timescale, seconds) {
  const ticks = (seconds + SLACK_SECONDS) * timescale;
  let low = 0;
  let high = order.length - 1;
  if (!(samples[order[0]].pts <= ticks)) return order[0];
  while (low < high) {
    const mid = (low + high + 1) >> 1;
    if (samples[order[mid]].pts <= ticks) low = mid;
    else high = mid - 1;
  }
  return order[low];
}

// The key frame decoding must start from to reach sample `index` (both decode-order indices).
export function keyFrameBefore(samples, index) {
  for (let i = index; i > 0; i--) if (samples[i].key) return i;
  return 0;
}

// A sample's presentation time in whole microseconds, as decoders stamp their frames.
export function sampleMicros(sample, timescale) {
  return Math.round((sample.pts * 1e6) / timescale);
}
