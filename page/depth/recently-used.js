// Keeps what was made for the most recently used keys within a byte budget, releasing the oldest
// first. The newest `keep` entries stay whatever their size, so a frame's own pictures are never
// released while it draws them.
export class RecentlyUsed {
  constructor(budget, keep, release) {
    Object.assign(this, { budget, keep, release, entries: new Map(), bytes: 0 });
  }

  // The entry of `key`, made by `make()` ({ value, bytes }) when missing or when `fresh(entry)`
  // says it is out of date.
  use(key, make, fresh = () => true) {
    let entry = this.entries.get(key);
    if (entry && !fresh(entry.value)) {
      this.drop(key);
      entry = null;
    }
    if (entry) {
      // Map order is use order: moved to the newest end.
      this.entries.delete(key);
      this.entries.set(key, entry);
      return entry.value;
    }
    entry = make();
    this.entries.set(key, entry);
    this.bytes += entry.bytes;
    this.trim();
    return entry.value;
  }

  drop(key) {
    const entry = this.entries.get(key);
    if (!entry) return;
    this.entries.delete(key);
    this.bytes -= entry.bytes;
    this.release(entry.value);
  }

  clear() {
    for (const key of [...this.entries.keys()]) this.drop(key);
  }

  trim() {
    for (const key of this.entries.keys()) {
      if (this.bytes <= this.budget || this.entries.size <= this.keep) return;
      this.drop(key);
    }
  }
}
