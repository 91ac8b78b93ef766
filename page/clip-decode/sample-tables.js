// A track's sample tables made into one list of samples: where each is in the file, how long it
// is, its decode and presentation times (in the track's time units) and whether it is a key frame.

// Run-length tables ({ count, value } rows) opened out to one value a sample.
function expand(rows, total, fill) {
  const values = new Array(total).fill(fill);
  let i = 0;
  for (const { count, value } of rows) {
    for (let k = 0; k < count && i < total; k++) values[i++] = value;
  }
  return values;
}

// Sample-to-chunk rows ({ firstChunk, perChunk }, chunks counted from 1) and chunk offsets → the
// file offset of every sample.
function sampleOffsets(chunkRows, chunkOffsets, sizes) {
  const offsets = new Array(sizes.length);
  let sample = 0;
  for (let r = 0; r < chunkRows.length; r++) {
    const lastChunk = (chunkRows[r + 1]?.firstChunk ?? chunkOffsets.length + 1) - 1;
    for (let chunk = chunkRows[r].firstChunk; chunk <= lastChunk && sample < sizes.length; chunk++) {
      let at = chunkOffsets[chunk - 1];
      for (let k = 0; k < chunkRows[r].perChunk && sample < sizes.length; k++) {
        offsets[sample] = at;
        at += sizes[sample++];
      }
    }
  }
  return offsets;
}

// tables: { sizes, timeRows (stts), offsetRows (ctts, may be empty), chunkRows (stsc), chunkOffsets,
// keys (1-based numbers from stss, or null when every sample is a key frame) }; `shift`: the
// presentation time the edit list starts the track at. → samples in decode order.
export function samplesFrom(tables, shift = 0) {
  const { sizes } = tables;
  const deltas = expand(tables.timeRows, sizes.length, 0);
  const compositions = expand(tables.offsetRows, sizes.length, 0);
  const offsets = sampleOffsets(tables.chunkRows, tables.chunkOffsets, sizes);
  const keys = tables.keys ? new Set(tables.keys) : null;
  let dts = 0;
  return sizes.map((size, i) => {
    const sample = { offset: offsets[i], size, dts, pts: dts + compositions[i] - shift, duration: deltas[i], key: !keys || keys.has(i + 1) };
    dts += deltas[i];
    return sample;
  });
}
