// Joins the video samples of segments encoded side by side into one track: segments in time
// order, as long as each starts where the one before it ends (a stopped export keeps the finished
// stretch from the start), and one sample description per distinct decoder configuration.

// A segment: { desc, samples: [{ size, pts, dur, key }], store } with its samples in decode order.
// Long videos have too many samples to spread into arguments.
const startOf = (segment) => segment.samples.reduce((first, s) => Math.min(first, s.pts), Infinity);

// End time of a segment and the length of its last frame, in microseconds.
function endOf(segment) {
  const times = Float64Array.from(segment.samples, (s) => s.pts).sort();
  const lastAt = times.at(-1);
  const frame = segment.samples.find((s) => s.pts === lastAt).dur || (times.length > 1 ? lastAt - times.at(-2) : 0);
  return { end: lastAt + frame, frame };
}

// The next segment goes on the picture within half a frame of where the last one stopped.
function follows(before, segment) {
  const { end, frame } = endOf(before);
  return Math.abs(startOf(segment) - end) <= frame / 2;
}

const sameBytes = (a, b) => a === b || (a && b && a.length === b.length && a.every((byte, i) => byte === b[i]));

// → { segments (the joined ones, in order), samples, descs (one per sample description) and
// entryRuns ([first sample index, description number from 1] where the description changes) }.
export function joinSegments(segments) {
  const ordered = segments.filter((s) => s?.samples.length).sort((a, b) => startOf(a) - startOf(b));
  const joined = ordered.slice(0, 1);
  for (const segment of ordered.slice(1)) {
    if (!follows(joined.at(-1), segment)) break;
    joined.push(segment);
  }
  const descs = [];
  const entryRuns = [];
  const samples = [];
  for (const segment of joined) {
    let entry = descs.findIndex((desc) => sameBytes(desc, segment.desc)) + 1;
    if (!entry) entry = descs.push(segment.desc);
    if (entryRuns.at(-1)?.[1] !== entry) entryRuns.push([samples.length, entry]);
    for (const sample of segment.samples) samples.push(sample);
  }
  return { segments: joined, samples, descs, entryRuns };
}

// True once two segments brought decoder configurations that are not the same bytes.
export function configurationsDiffer(segments) {
  const known = segments.filter((s) => s?.desc);
  return known.some((s) => !sameBytes(s.desc, known[0].desc));
}
