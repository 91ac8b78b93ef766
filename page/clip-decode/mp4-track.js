// The first video track of an MP4 file, read as encoded samples: its decoder setup and every
// sample's place in the file, times and key-frame mark. Files whose samples are not all in the
// movie's tables (fragmented files) or whose video is in a format not read here answer
// { readable: false, reason } instead. Only the box headers and the movie box are read: clips can
// be large, and their samples are read a piece at a time while they are decoded.
import { decoderConfigOf } from './codec-config.js';
import { boxAt, boxesIn, findBox, fullBox } from './mp4-boxes.js';
import { samplesFrom } from './sample-tables.js';

export const NOT_READABLE = {
  notMp4: 'not an MP4 file',
  fragmented: 'fragmented MP4',
  noVideo: 'no video track',
  format: 'video format not read here',
  empty: 'no video samples',
  truncated: 'video samples missing from the file',
};

const STBL = ['mdia', 'minf', 'stbl'];

function rows(view, box, width, read) {
  if (!box) return [];
  const { body } = fullBox(view, box);
  const count = view.getUint32(body);
  return Array.from({ length: count }, (_, i) => read(body + 4 + i * width));
}

function sampleSizes(view, stbl) {
  const stsz = findBox(view, stbl, ['stsz']);
  if (stsz) {
    const { body } = fullBox(view, stsz);
    const fixed = view.getUint32(body);
    const count = view.getUint32(body + 4);
    return Array.from({ length: count }, (_, i) => fixed || view.getUint32(body + 8 + i * 4));
  }
  const stz2 = findBox(view, stbl, ['stz2']);
  if (!stz2) return [];
  const { body } = fullBox(view, stz2);
  const bits = view.getUint8(body + 3);
  const count = view.getUint32(body + 4);
  const at = body + 8;
  const read = {
    4: (i) => (view.getUint8(at + (i >> 1)) >> (i % 2 ? 0 : 4)) & 0xf,
    8: (i) => view.getUint8(at + i),
    16: (i) => view.getUint16(at + i * 2),
  }[bits];
  return Array.from({ length: count }, (_, i) => read(i));
}

function chunkOffsets(view, stbl) {
  const co64 = findBox(view, stbl, ['co64']);
  if (co64) return rows(view, co64, 8, (at) => view.getUint32(at) * 2 ** 32 + view.getUint32(at + 4));
  return rows(view, findBox(view, stbl, ['stco']), 4, (at) => view.getUint32(at));
}

// ctts offsets are signed in version 1; version 0 files written with negative offsets in mind
// store them the same way, so they are read signed too.
function compositionRows(view, stbl) {
  return rows(view, findBox(view, stbl, ['ctts']), 8, (at) => ({ count: view.getUint32(at), value: view.getInt32(at + 4) }));
}

// Where the edit list starts the track, in track time units: the media time of its first edit
// that shows media, less any empty edit before it (given in movie time units).
function editShift(view, trak, movieScale, trackScale) {
  const elst = findBox(view, trak, ['edts', 'elst']);
  if (!elst) return 0;
  const { version } = fullBox(view, elst);
  const width = version === 1 ? 20 : 12;
  let empty = 0;
  for (const edit of rows(view, elst, width, (at) => (version === 1
    ? { duration: view.getUint32(at) * 2 ** 32 + view.getUint32(at + 4), media: Number(view.getBigInt64(at + 8)) }
    : { duration: view.getUint32(at), media: view.getInt32(at + 4) }))) {
    if (edit.media >= 0) return edit.media - Math.round((empty * trackScale) / movieScale);
    empty += edit.duration;
  }
  return 0;
}

function isVideo(view, trak) {
  const hdlr = findBox(view, trak, ['mdia', 'hdlr']);
  if (!hdlr) return false;
  const at = fullBox(view, hdlr).body + 4;
  return String.fromCharCode(...new Uint8Array(view.buffer, view.byteOffset + at, 4)) === 'vide';
}

function timescaleOf(view, box) {
  const { version, body } = fullBox(view, box);
  return view.getUint32(body + (version === 1 ? 16 : 8));
}

function tablesOf(view, stbl) {
  const stss = findBox(view, stbl, ['stss']);
  return {
    sizes: sampleSizes(view, stbl),
    timeRows: rows(view, findBox(view, stbl, ['stts']), 8, (at) => ({ count: view.getUint32(at), value: view.getUint32(at + 4) })),
    offsetRows: compositionRows(view, stbl),
    chunkRows: rows(view, findBox(view, stbl, ['stsc']), 12, (at) => ({ firstChunk: view.getUint32(at), perChunk: view.getUint32(at + 4) })),
    chunkOffsets: chunkOffsets(view, stbl),
    keys: stss ? rows(view, stss, 4, (at) => view.getUint32(at)) : null,
  };
}

// Enough for the longest box header (a 64-bit size).
const HEADER_BYTES = 16;
// Files with more top-level boxes than this are not clips this page reads.
const MOST_TOP_BOXES = 4096;

// The file's top-level boxes, from their headers alone.
async function topBoxes(file) {
  const boxes = [];
  for (let at = 0; boxes.length < MOST_TOP_BOXES;) {
    const head = new DataView(await file.slice(at, at + HEADER_BYTES).arrayBuffer());
    const box = boxAt(head, 0, file.size - at);
    if (!box) break;
    boxes.push({ type: box.type, start: at + box.start, end: at + box.end });
    at += box.end;
  }
  return boxes;
}

// file: the clip as a Blob. → { readable: true, track: { config, timescale, samples } } with
// samples in decode order and their offsets in the file, or { readable: false, reason }.
export async function readVideoTrack(file) {
  const top = await topBoxes(file);
  const movie = top.find((b) => b.type === 'moov');
  if (!movie || !top.some((b) => b.type === 'ftyp')) return { readable: false, reason: NOT_READABLE.notMp4 };
  if (top.some((b) => b.type === 'moof')) return { readable: false, reason: NOT_READABLE.fragmented };
  const view = new DataView(await file.slice(movie.start, movie.end).arrayBuffer());
  const moov = { start: 0, end: view.byteLength };
  if (findBox(view, moov, ['mvex'])) return { readable: false, reason: NOT_READABLE.fragmented };
  const trak = boxesIn(view, moov.start, moov.end).find((b) => b.type === 'trak' && isVideo(view, b));
  if (!trak) return { readable: false, reason: NOT_READABLE.noVideo };
  const stbl = findBox(view, trak, STBL);
  const stsd = stbl && findBox(view, stbl, ['stsd']);
  const config = stsd && decoderConfigOf(view, stsd);
  if (!config) return { readable: false, reason: NOT_READABLE.format };
  const timescale = timescaleOf(view, findBox(view, trak, ['mdia', 'mdhd']));
  const movieScale = timescaleOf(view, findBox(view, moov, ['mvhd']));
  const samples = samplesFrom(tablesOf(view, stbl), editShift(view, trak, movieScale, timescale));
  if (!samples.length) return { readable: false, reason: NOT_READABLE.empty };
  if (samples.some((s) => !(s.offset + s.size <= file.size))) return { readable: false, reason: NOT_READABLE.truncated };
  return { readable: true, track: { config, timescale, samples } };
}
