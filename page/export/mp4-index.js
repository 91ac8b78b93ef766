// The file's index: ftyp and moov with one trak per track that has samples.
import { box, cat, full, matrix, str, u8, u16, u32, u32s, u64s, zeros } from './mp4-bytes.js';
import { audioEntry, videoEntry } from './mp4-sample-entries.js';
import { runs } from './mp4-timing.js';

const VIDEO_TRACK_ID = 1;
const AUDIO_TRACK_ID = 2;

export function ftyp(videoCodec) {
  const brands = videoCodec === 'avc' ? ['isom', 'iso2', 'avc1', 'mp41'] : ['isom', 'iso2', 'iso6', 'mp41'];
  return box('ftyp', str('isom'), u32(512), ...brands.map(str));
}

const ms = (ticks, timescale) => Math.round((ticks * 1000) / timescale);

// video, audio: {track, timing, offsets} or null when the track has no samples.
export function moov(video, audio) {
  const present = [video, audio].filter(Boolean);
  const duration = Math.max(0, ...present.map(({ track, timing }) => ms(timing.total, track.timescale)));
  const mvhd = full('mvhd', 0, 0,
    u32(0), u32(0), u32(1000), u32(duration), u32(0x00010000), u16(0x0100), zeros(10),
    matrix(), zeros(24), u32(3));
  return box('moov', mvhd,
    ...(video ? [trak(VIDEO_TRACK_ID, video.track, video.timing, video.offsets, true)] : []),
    ...(audio ? [trak(AUDIO_TRACK_ID, audio.track, audio.timing, audio.offsets, false)] : []));
}

export function trak(id, track, timing, offsets, isVideo) {
  const tkhd = full('tkhd', 0, 3,
    u32(0), u32(0), u32(id), u32(0), u32(ms(timing.total, track.timescale)), zeros(8),
    u16(0), u16(isVideo ? 0 : 1), u16(isVideo ? 0 : 0x0100), u16(0), matrix(),
    u32(isVideo ? track.width * 65536 : 0), u32(isVideo ? track.height * 65536 : 0));
  const mdhd = full('mdhd', 0, 0, u32(0), u32(0), u32(track.timescale), u32(timing.total), u16(0x55c4), u16(0));
  const hdlr = full('hdlr', 0, 0,
    u32(0), str(isVideo ? 'vide' : 'soun'), zeros(12), str(isVideo ? 'Brovik video' : 'Brovik audio'), u8(0));
  const mediaHeader = isVideo ? full('vmhd', 0, 1, zeros(8)) : full('smhd', 0, 0, zeros(4));
  const dinf = box('dinf', full('dref', 0, 0, u32(1), full('url ', 0, 1)));
  // Segments encoded apart may each bring their own decoder configuration.
  const entries = isVideo ? track.descs.map((desc) => videoEntry({ ...track, desc })) : [audioEntry(track)];
  return box('trak', tkhd,
    box('mdia', mdhd, hdlr, box('minf', mediaHeader, dinf, stbl(track, timing, offsets, entries))));
}

const runTable = (pairs) => cat(u32(pairs.length), u32s(pairs.flat()));

// entries: the sample descriptions; track.entryRuns says from which sample each is used (one
// sample per chunk, so sample and chunk numbers agree).
export function stbl(track, timing, offsets, entries) {
  const { samples, entryRuns = [[0, 1]] } = track;
  const n = samples.length;
  const tables = [
    full('stsd', 0, 0, u32(entries.length), ...entries),
    full('stts', 0, 0, runTable(runs(timing.durations))),
  ];
  if (timing.offsets.some((offset) => offset !== 0)) tables.push(full('ctts', 0, 0, runTable(runs(timing.offsets))));
  const keys = [];
  for (let i = 0; i < n; i++) if (samples[i].key) keys.push(i + 1);
  if (keys.length < n) tables.push(full('stss', 0, 0, u32(keys.length), u32s(keys)));
  tables.push(
    full('stsc', 0, 0, u32(entryRuns.length), u32s(entryRuns.flatMap(([first, entry]) => [first + 1, 1, entry]))),
    full('stsz', 0, 0, u32(0), u32(n), u32s(samples.map((s) => s.size))),
    full('co64', 0, 0, u32(n), u64s(offsets)));
  return box('stbl', ...tables);
}
