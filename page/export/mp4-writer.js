// TavilMP4: collects encoded samples and writes one MP4 with the index ahead of the media
// data, so the file plays and seeks without a second pass.
import { cat, str, u32, u64 } from './mp4-bytes.js';
import { ftyp, moov } from './mp4-index.js';
import { SampleStore } from './mp4-sample-store.js';
import { configurationsDiffer, joinSegments } from './mp4-segments.js';
import { timing } from './mp4-timing.js';

const MDAT_HEADER_BYTES = 16;

// Only the viewed bytes of a buffer or view, never the whole underlying buffer.
function viewed(source) {
  return ArrayBuffer.isView(source) ? new Uint8Array(source.buffer, source.byteOffset, source.byteLength) : new Uint8Array(source);
}

// What one encoder gave: its decoder configuration, its samples and their bytes.
const collected = (batchBytes) => ({ desc: null, samples: [], store: new SampleStore(batchBytes) });

// The video comes in segments, one per encoder, joined when the file is written.
function videoTrack({ codec, width, height, level = 41, profile = 0, timescale = 90000 }, batchBytes) {
  return { codec, width, height, level, profile, timescale, batchBytes, segments: [] };
}

function audioTrack({ codec, sampleRate, channels, bitrate = 160000 }, batchBytes) {
  return { codec, sampleRate, channels, bitrate, timescale: sampleRate, ...collected(batchBytes) };
}

function segmentOf(track, index) {
  track.segments[index] ??= collected(track.batchBytes);
  return track.segments[index];
}

// The video track as it goes into the file: its segments joined in time order.
function joinedVideo(track) {
  const { segments, samples, descs, entryRuns } = joinSegments(track.segments);
  return { ...track, samples, descs, entryRuns, store: { parts: () => segments.flatMap((segment) => segment.store.parts()) } };
}

// Per sample only size, times and key flag stay as records; the bytes go to the track's store.
function append(track, size, copyInto, pts, dur, key) {
  track.store.add(size, copyInto);
  track.samples.push({ size, pts, dur: dur || 0, key });
}

function addChunk(track, chunk, meta, key) {
  const description = meta?.decoderConfig?.description;
  if (description && !track.desc) track.desc = viewed(description).slice();
  append(track, chunk.byteLength, (dest) => chunk.copyTo(dest), chunk.timestamp, chunk.duration, key);
}

function sampleOffsets(samples, start) {
  const offsets = new Float64Array(samples.length);
  let at = start;
  for (let i = 0; i < samples.length; i++) { offsets[i] = at; at += samples[i].size; }
  return offsets;
}

const byteCount = (samples) => samples.reduce((sum, s) => sum + s.size, 0);

export class TavilMP4 {
  // batchBytes: how many sample bytes a track gathers before sealing them into a Blob.
  constructor({ video, audio, batchBytes } = {}) {
    this.v = video ? videoTrack(video, batchBytes) : null;
    this.a = audio ? audioTrack(audio, batchBytes) : null;
  }

  // segment: which encoder made the chunk, when several encode parts of the video side by side.
  addVideo(chunk, meta, segment = 0) { addChunk(segmentOf(this.v, segment), chunk, meta, chunk.type === 'key'); }

  addAudio(chunk, meta) { addChunk(this.a, chunk, meta, true); }

  addRaw(kind, data, pts, dur, key) {
    const bytes = viewed(data);
    const copyInto = (dest) => dest.set(bytes);
    if (kind === 'video') append(segmentOf(this.v, 0), bytes.length, copyInto, pts, dur, Boolean(key));
    else append(this.a, bytes.length, copyInto, pts, dur, true);
  }

  // Whether the encoders of the segments so far set up their decoders differently.
  videoConfigsDiffer() {
    return configurationsDiffer(this.v.segments);
  }

  // Forgets the segments from `first` on, whose encoders were given up.
  dropVideoSegments(first) {
    this.v.segments.length = Math.min(this.v.segments.length, first);
  }

  // How many video frames the file will hold.
  videoFrames() {
    return this.v ? joinSegments(this.v.segments).samples.length : 0;
  }

  // With a Blob constructor: the finished file. Without: its ordered parts (ftyp, moov,
  // mdat header, then the sample bytes as Blobs).
  finish(FileMaker) {
    const [video, audio] = [this.v && joinedVideo(this.v), this.a].map((track) => (track?.samples.length ? { track, timing: timing(track) } : null));
    const head = ftyp(this.v?.codec);
    const withOffsets = (part, start) => part && { ...part, offsets: sampleOffsets(part.track.samples, start) };

    // Offsets do not change the size of moov, so a first pass learns where the samples start.
    const moovBytes = moov(withOffsets(video, 0), withOffsets(audio, 0)).length;
    const videoStart = head.length + moovBytes + MDAT_HEADER_BYTES;
    const videoBytes = video ? byteCount(video.track.samples) : 0;
    const audioBytes = audio ? byteCount(audio.track.samples) : 0;
    const index = moov(withOffsets(video, videoStart), withOffsets(audio, videoStart + videoBytes));

    const mdatHeader = cat(u32(1), str('mdat'), u64(MDAT_HEADER_BYTES + videoBytes + audioBytes));
    const samples = [video, audio].flatMap((part) => (part ? part.track.store.parts() : []));
    const parts = [head, index, mdatHeader, ...samples];
    return FileMaker ? new FileMaker(parts, { type: 'video/mp4' }) : parts;
  }
}
