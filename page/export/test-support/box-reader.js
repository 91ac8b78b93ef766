// Reads ISO media files back for tests: the box tree, the sample tables and the samples.

// Where the child boxes start inside the body of a box that has them.
const CHILDREN_AT = {
  moov: 0, trak: 0, mdia: 0, minf: 0, dinf: 0, stbl: 0, edts: 0,
  stsd: 8, dref: 8, avc1: 78, vp09: 78, mp4a: 28, Opus: 28,
};

const text = (bytes, at, n) => String.fromCharCode(...bytes.subarray(at, at + n));

export function readBoxes(bytes, start = 0, end = bytes.length) {
  const d = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const boxes = [];
  for (let at = start; at < end;) {
    let size = d.getUint32(at);
    const type = text(bytes, at + 4, 4);
    let header = 8;
    if (size === 1) {
      size = d.getUint32(at + 8) * 2 ** 32 + d.getUint32(at + 12);
      header = 16;
    }
    if (size < header || at + size > end) throw new Error(`box ${type} at ${at} has a bad size ${size}`);
    const body = bytes.subarray(at + header, at + size);
    const box = { type, at, size, header, body };
    if (type in CHILDREN_AT) box.children = readBoxes(body, CHILDREN_AT[type]);
    boxes.push(box);
    at += size;
  }
  return boxes;
}

// All boxes along a slash-separated path, e.g. "moov/trak/mdia/mdhd".
export function findAll(boxes, path) {
  const [first, ...rest] = path.split('/');
  const hits = boxes.filter((b) => b.type === first);
  if (!rest.length) return hits;
  return hits.flatMap((b) => findAll(b.children || [], rest.join('/')));
}

export function find(boxes, path) {
  return findAll(boxes, path)[0];
}

export const sampleEntry = (trak) => find(trak.children, 'mdia/minf/stbl/stsd').children[0];

export const view = (box) => new DataView(box.body.buffer, box.body.byteOffset, box.body.byteLength);
export const version = (box) => box.body[0];
export const flags = (box) => view(box).getUint32(0) & 0xffffff;

const expand = (pairs) => pairs.flatMap(([count, value]) => Array(count).fill(value));

// A full box's table of 32-bit values, its entry count at countAt.
export function u32Table(box, countAt = 4) {
  const d = view(box);
  return Array.from({ length: d.getUint32(countAt) }, (_, i) => d.getUint32(countAt + 4 + i * 4));
}

// stts / ctts: [count, value] pairs; ctts version 1 holds signed offsets.
export function pairTable(box) {
  const d = view(box);
  const value = (at) => (version(box) === 1 ? d.getInt32(at) : d.getUint32(at));
  return Array.from({ length: d.getUint32(4) }, (_, i) => [d.getUint32(8 + i * 8), value(12 + i * 8)]);
}

export function chunkOffsets(stbl) {
  const co64 = find(stbl.children, 'co64');
  if (!co64) return u32Table(find(stbl.children, 'stco'));
  const d = view(co64);
  return Array.from({ length: d.getUint32(4) }, (_, i) => d.getUint32(8 + i * 8) * 2 ** 32 + d.getUint32(12 + i * 8));
}

export function sampleSizes(stbl) {
  const stsz = find(stbl.children, 'stsz');
  const fixed = view(stsz).getUint32(4);
  return fixed ? Array(view(stsz).getUint32(8)).fill(fixed) : u32Table(stsz, 8);
}

// Every sample of a track: its bytes in the file, times in track ticks and key flag.
export function trackSamples(trak, file) {
  const stbl = find(trak.children, 'mdia/minf/stbl');
  const timescale = view(find(trak.children, 'mdia/mdhd')).getUint32(12);
  const sizes = sampleSizes(stbl);
  const chunks = chunkOffsets(stbl);
  const stsc = view(find(stbl.children, 'stsc'));
  const perChunk = [];
  const stscCount = stsc.getUint32(4);
  for (let e = 0; e < stscCount; e++) {
    const first = stsc.getUint32(8 + e * 12) - 1;
    const next = e + 1 < stscCount ? stsc.getUint32(8 + (e + 1) * 12) - 1 : chunks.length;
    for (let c = first; c < next; c++) perChunk[c] = stsc.getUint32(12 + e * 12);
  }
  const offsets = [];
  chunks.forEach((chunkAt, c) => {
    for (let k = 0, at = chunkAt; k < perChunk[c]; k++) {
      offsets.push(at);
      at += sizes[offsets.length - 1];
    }
  });
  const durations = expand(pairTable(find(stbl.children, 'stts')));
  const ctts = find(stbl.children, 'ctts');
  const compositions = ctts ? expand(pairTable(ctts)) : sizes.map(() => 0);
  const stss = find(stbl.children, 'stss');
  const keys = stss ? new Set(u32Table(stss)) : null;
  let dts = 0;
  const samples = sizes.map((size, i) => {
    const sample = {
      bytes: file.subarray(offsets[i], offsets[i] + size),
      dts, pts: dts + compositions[i], dur: durations[i], key: keys ? keys.has(i + 1) : true,
    };
    dts += durations[i];
    return sample;
  });
  return { timescale, samples };
}

// One MPEG-4 descriptor: tag, then a length in 7-bit groups (high bit = more follow).
export function readDescriptor(bytes, at = 0) {
  const tag = bytes[at];
  let length = 0;
  let i = at + 1;
  for (let more = true; more; i++) {
    more = (bytes[i] & 0x80) !== 0;
    length = length * 128 + (bytes[i] & 0x7f);
  }
  return { tag, body: bytes.subarray(i, i + length), end: i + length };
}
