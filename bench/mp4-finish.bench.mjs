// MP4 writer: one hour of 1080p30 video plus 48 kHz AAC-sized audio, against the floor of
// assembling the same byte parts into one Blob in the same run.
//   node bench/mp4-finish.bench.mjs [--mbps 6] [--reps 3]
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { TavilMP4 } from '../page/export/mp4-writer.js';
import { numberOption } from './options.mjs';

if (typeof globalThis.gc !== 'function') {
  const again = spawnSync(process.execPath, ['--expose-gc', fileURLToPath(import.meta.url), ...process.argv.slice(2)], { stdio: 'inherit' });
  process.exit(again.status ?? 1);
}

const MBPS = numberOption('mbps', 6);
const REPS = numberOption('reps', 3);
const FPS = 30;
const VIDEO_SAMPLES = 3600 * FPS;
const GOP = 60;
const FRAME_US = Math.round(1e6 / FPS);
const AUDIO_SAMPLES = Math.ceil((3600 * 48000) / 1024);
const AUDIO_FRAME_US = Math.round((1024 * 1e6) / 48000);
const AUDIO_BYTES = Math.round((192000 / 8) * (1024 / 48000));

// Key frames about four times the size of the others, averaging the chosen bit rate.
const averageFrame = (MBPS * 1e6) / 8 / FPS;
const deltaBytes = Math.round(averageFrame / (1 + 3 / GOP));
const keyBytes = 4 * deltaBytes;

// A few distinct buffers stand in for the samples, so the sources themselves stay small.
const pool = (count, size) => Array.from({ length: count }, (_, i) => {
  const bytes = new Uint8Array(size + (i % 7) * 13);
  for (let k = 0; k < bytes.length; k += 4096) bytes[k] = (i + k) & 0xff;
  return bytes;
});
const keys = pool(4, keyBytes);
const deltas = pool(16, deltaBytes);
const audioPool = pool(8, AUDIO_BYTES);

const videoSample = (i) => (i % GOP === 0 ? keys[(i / GOP) % keys.length] : deltas[i % deltas.length]);
const audioSample = (i) => audioPool[i % audioPool.length];

let sampleBytes = 0;
for (let i = 0; i < VIDEO_SAMPLES; i++) sampleBytes += videoSample(i).length;
for (let i = 0; i < AUDIO_SAMPLES; i++) sampleBytes += audioSample(i).length;

// Node keeps Blob bytes in its own array buffers, where a browser hands them to its blob
// storage; so the writer's own share is the page-side memory less what its Blobs hold.
const sealedBytes = (mp4) => [mp4.v, mp4.a].reduce((n, track) => n + track.store.sealed.reduce((m, blob) => m + blob.size, 0), 0);
const memory = (mp4) => {
  const m = process.memoryUsage();
  return { rss: m.rss, writer: m.heapUsed + m.arrayBuffers - (mp4 ? sealedBytes(mp4) : 0) };
};

function runWriter(watch) {
  const base = memory();
  const peak = { ...base };
  const note = () => {
    const m = memory(mp4);
    peak.rss = Math.max(peak.rss, m.rss);
    peak.writer = Math.max(peak.writer, m.writer);
  };
  const started = performance.now();
  const mp4 = new TavilMP4({
    video: { codec: 'vp9', width: 1920, height: 1080 },
    audio: { codec: 'aac', sampleRate: 48000, channels: 2, bitrate: 192000 },
  });
  const addAudio = (a) => mp4.addRaw('audio', audioSample(a), a * AUDIO_FRAME_US, AUDIO_FRAME_US, true);
  // Interleaved as the encoders deliver: about 1.56 audio frames per video frame.
  let a = 0;
  for (let i = 0; i < VIDEO_SAMPLES; i++) {
    mp4.addRaw('video', videoSample(i), i * FRAME_US, FRAME_US, i % GOP === 0);
    for (; a < AUDIO_SAMPLES && a * 1024 * FPS <= (i + 1) * 48000; a++) addAudio(a);
    if (watch && i % 1000 === 0) note();
  }
  for (; a < AUDIO_SAMPLES; a++) addAudio(a);
  const added = performance.now();
  const size = mp4.finish(Blob).size;
  const finished = performance.now();
  if (watch) note();
  // The floor assembles the very same ftyp, moov and mdat header.
  const head = mp4.finish().slice(0, 3);
  return { size, head, addMs: added - started, finishMs: finished - added, base, peak };
}

function runFloor(head) {
  const started = performance.now();
  const parts = [...head];
  for (let i = 0; i < VIDEO_SAMPLES; i++) parts.push(videoSample(i));
  for (let i = 0; i < AUDIO_SAMPLES; i++) parts.push(audioSample(i));
  const { size } = new Blob(parts, { type: 'video/mp4' });
  return { size, ms: performance.now() - started };
}

const gb = (bytes) => `${(bytes / 1e9).toFixed(2)} GB`;
const median = (values) => [...values].sort((x, y) => x - y)[Math.floor(values.length / 2)];

console.log(`video ${VIDEO_SAMPLES} samples (key ${keyBytes} B every ${GOP}, others ${deltaBytes} B, ${MBPS} Mbit/s), `
  + `audio ${AUDIO_SAMPLES} samples of ~${AUDIO_BYTES} B; samples total ${gb(sampleBytes)}`);

const results = [];
for (let rep = 0; rep < REPS; rep++) {
  globalThis.gc();
  const writer = runWriter(rep === 0);
  const fileBytes = writer.head.reduce((n, part) => n + part.length, 0) + sampleBytes;
  if (rep === 0) {
    const writerPeak = writer.peak.writer - writer.base.writer;
    console.log(`peak memory over the samples' size: whole process (Blobs included) ${((writer.peak.rss - writer.base.rss) / sampleBytes).toFixed(3)}x; `
      + `held by the writer outside its Blobs ${(writerPeak / sampleBytes).toFixed(3)}x (${(writerPeak / 1e6).toFixed(0)} MB)`);
  }
  globalThis.gc();
  const floor = runFloor(writer.head);
  if (writer.size !== fileBytes || floor.size !== fileBytes) throw new Error(`file sizes ${writer.size} and ${floor.size}, expected ${fileBytes}`);
  results.push({ add: writer.addMs, finish: writer.finishMs, floor: floor.ms });
  console.log(`rep ${rep + 1}: add ${writer.addMs.toFixed(0)} ms, finish ${writer.finishMs.toFixed(0)} ms, floor ${floor.ms.toFixed(0)} ms`);
}

const add = median(results.map((r) => r.add));
const finish = median(results.map((r) => r.finish));
const floor = median(results.map((r) => r.floor));
console.log(`median: finish ${finish.toFixed(0)} ms = ${(finish / floor).toFixed(2)}x the floor (${floor.toFixed(0)} ms); `
  + `adding and finishing together ${((add + finish) / floor).toFixed(2)}x`);
