// The pieces of the voiceover that speech recognition hears one at a time. They are cut at real
// pauses so no word is split, and each fits the model's 30-second window with room to spare.

const MAX_PIECE = 28;
const LEAD = 0.2;
const TAIL = 0.3;

// [start, end] pairs in seconds over the speech runs; without runs the whole voiceover is one run.
export function planAsrChunks(runs, duration) {
  const spans = runs?.length ? runs : [{ s: 0, e: duration }];
  const pieces = [];
  let cs = null;
  let ce = 0;
  for (const run of spans) {
    if (cs === null) [cs, ce] = [run.s, run.e];
    else if (run.e - cs <= MAX_PIECE) ce = run.e;
    else {
      pieces.push([cs, ce]);
      [cs, ce] = [run.s, run.e];
    }
    // Only a single run longer than a piece is cut inside speech.
    while (ce - cs > MAX_PIECE) {
      pieces.push([cs, cs + MAX_PIECE]);
      cs += MAX_PIECE;
    }
  }
  if (cs !== null && ce > cs) pieces.push([cs, ce]);
  return pieces.map(([a, b]) => [Math.max(0, a - LEAD), Math.min(duration, b + TAIL)]);
}

// Seconds of speech inside [a, b].
export function speechInside(runs, a, b) {
  return (runs ?? []).reduce((sum, run) => sum + Math.max(0, Math.min(b, run.e) - Math.max(a, run.s)), 0);
}
