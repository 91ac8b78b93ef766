// The item on screen at a time in a list sorted by start: the last one started by then.

// Index of the last item whose `start` is at or before t, or −1 when none has started.
export function lastStartedBy(items, t) {
  let lo = 0;
  let hi = items.length - 1;
  let found = -1;
  while (lo <= hi) {
    const mid = (lo + hi) >> 1;
    if (items[mid].start <= t) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return found;
}
