// Speech time: the speech runs laid end to end, so that pauses take clock time but no words.
export function mapFor(runs) {
  const cum = [0];
  for (const run of runs) cum.push(cum.at(-1) + (run.e - run.s));
  const total = cum.at(-1);

  // A word start on the boundary between two runs belongs to the later run, a word end to the
  // earlier one, so no word straddles a pause.
  function at(st, preferNext) {
    if (!runs.length) return 0;
    const t = Math.min(Math.max(st, 0), total);
    let lo = 0;
    let hi = runs.length - 1;
    while (lo < hi) {
      const mid = Math.floor((lo + hi) / 2);
      const next = cum[mid + 1];
      if (next < t || (preferNext && next === t && mid + 1 < runs.length)) lo = mid + 1;
      else hi = mid;
    }
    return runs[lo].s + (t - cum[lo]);
  }

  return { runs, total, at };
}
