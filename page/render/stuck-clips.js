// A clip that stops advancing during a real-time recording gets a slow push-in instead of a frozen
// frame. Keeping videos in time watches the play positions; drawing only reads the verdict.

export const STUCK_MS = 700;

// Whether the clip at `position` has stood still for more than STUCK_MS by `now` (ms). A new
// position, and the first one seen, count as a move.
export function watchClip(item, position, now) {
  if (position !== item._lastCT) {
    item._lastCT = position;
    item._movedAt = now;
    return false;
  }
  return now - item._movedAt > STUCK_MS;
}

// Not watched any more: the clip starts afresh when it is watched again, and is not stuck.
export function forgetClip(item) {
  item._lastCT = undefined;
  item._movedAt = undefined;
  item._stuck = false;
}
