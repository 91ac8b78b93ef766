// The undo and redo stacks and when a request makes a new step. Snapshots are made and applied by
// the caller; the clock is given so the merging can be tested.
export const HISTORY_LIMIT = 80;
export const MERGE_MS = 700;

// `stacks` holds `hist` (oldest first) and `fut`; `now()` gives milliseconds.
export function undoHistory(stacks, now) {
  let lastAt = -Infinity;

  return {
    // A merged request within MERGE_MS of the previous one only renews its time. Returns whether a
    // step was taken.
    push(merge, snap) {
      const at = now();
      const merged = merge && at - lastAt < MERGE_MS;
      lastAt = at;
      if (merged) return false;
      stacks.hist.push(snap());
      if (stacks.hist.length > HISTORY_LIMIT) stacks.hist.splice(0, stacks.hist.length - HISTORY_LIMIT);
      stacks.fut.length = 0;
      return true;
    },
    undo(snap, restore) {
      return this.move(stacks.hist, stacks.fut, snap, restore);
    },
    redo(snap, restore) {
      return this.move(stacks.fut, stacks.hist, snap, restore);
    },
    // The state now goes to `to`, the last of `from` comes back. An edit after it is always a step of
    // its own: merging it into the request before would leave it without an undo.
    move(from, to, snap, restore) {
      if (!from.length) return false;
      to.push(snap());
      restore(from.pop());
      lastAt = -Infinity;
      return true;
    },
    clear() {
      stacks.hist.length = 0;
      stacks.fut.length = 0;
      lastAt = -Infinity;
    },
  };
}
