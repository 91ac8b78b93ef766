// Sums the model files' download progress: the latest count per file, as the library reports
// each file on its own and may report a file many times.

// Returns a function taking one progress message and answering the sums { loaded, total }, or
// null when the message says nothing about bytes.
export function downloadTracker() {
  const files = new Map();
  return ({ file, loaded, total } = {}) => {
    if (!file || !(total > 0)) return null;
    files.set(file, { loaded: Number(loaded) || 0, total });
    let l = 0;
    let t = 0;
    for (const counts of files.values()) {
      l += counts.loaded;
      t += counts.total;
    }
    return { loaded: l, total: t };
  };
}
