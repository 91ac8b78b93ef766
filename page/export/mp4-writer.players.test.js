// Files built from real encoded samples must play, decode and seek in ffmpeg.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { TavilMP4 } from './mp4-writer.js';
import { find, findAll, readBoxes, readDescriptor, sampleEntry, trackSamples, view } from './test-support/box-reader.js';
import { fakeChunk } from './test-support/chunks.js';
import { assertPlayable, ffmpeg, playersMissing } from './test-support/player-checks.js';

const SECONDS = 4;
const SOURCES = [
  {
    name: 'H.264 with B-frames + AAC',
    args: ['-c:v', 'libx264', '-bf', '2', '-g', '30', '-pix_fmt', 'yuv420p', '-c:a', 'aac', '-b:a', '128k'],
    codecs: { video: 'avc', audio: 'aac' }, probed: { video: 'h264', audio: 'aac' },
  },
  {
    name: 'VP9 + Opus',
    args: ['-c:v', 'libvpx-vp9', '-g', '30', '-deadline', 'realtime', '-cpu-used', '8', '-b:v', '400k', '-c:a', 'libopus', '-b:a', '96k'],
    codecs: { video: 'vp9', audio: 'opus' }, probed: { video: 'vp9', audio: 'opus' },
  },
];

const handler = (trak) => String.fromCharCode(...find(trak.children, 'mdia/hdlr').body.subarray(8, 12));

// The encoder's description as WebCodecs would give it, read from the source's sample entry.
function description(entry) {
  if (entry.type === 'avc1') return find(entry.children, 'avcC').body;
  if (entry.type === 'mp4a') {
    const es = readDescriptor(find(entry.children, 'esds').body, 4);
    return readDescriptor(readDescriptor(es.body, 3).body, 13).body;
  }
  if (entry.type === 'Opus') {
    const dOps = view(find(entry.children, 'dOps'));
    const head = new Uint8Array(19);
    const d = new DataView(head.buffer);
    head.set([...'OpusHead'].map((ch) => ch.charCodeAt(0)));
    d.setUint8(8, 1);
    d.setUint8(9, dOps.getUint8(1));
    d.setUint16(10, dOps.getUint16(2), true);
    d.setUint32(12, dOps.getUint32(4), true);
    d.setInt16(16, dOps.getInt16(8), true);
    return head;
  }
  return undefined;
}

// `segment` and `startUs` place the samples as one of several encoders' parts of the video.
function feed(mp4, kind, trak, file, { segment = 0, startUs = 0 } = {}) {
  const { timescale, samples } = trackSamples(trak, file);
  const us = (ticks) => Math.round((ticks * 1e6) / timescale);
  const meta = { decoderConfig: { description: description(sampleEntry(trak)) } };
  const add = kind === 'video' ? (chunk) => mp4.addVideo(chunk, meta, segment) : (chunk) => mp4.addAudio(chunk, meta);
  for (const s of samples) add(fakeChunk(s.bytes, startUs + us(s.pts), us(s.dur), s.key ? 'key' : 'delta'));
  return { count: samples.length, seconds: samples.reduce((sum, s) => sum + s.dur, 0) / timescale };
}

describe('real encoded samples in real players', { skip: playersMissing() }, () => {
  let dir;
  before(async () => { dir = await mkdtemp(join(tmpdir(), 'mp4-writer-')); });
  after(() => rm(dir, { recursive: true, force: true }));

  for (const source of SOURCES) {
    test(source.name, async () => {
      const sourceFile = join(dir, `${source.codecs.video}-source.mp4`);
      await ffmpeg(['-f', 'lavfi', '-i', `testsrc2=size=320x240:rate=30:duration=${SECONDS}`,
        '-f', 'lavfi', '-i', `sine=frequency=440:sample_rate=48000:duration=${SECONDS}`,
        ...source.args, '-ac', '2', sourceFile]);
      const bytes = new Uint8Array(await readFile(sourceFile));
      const [vTrak, aTrak] = ['vide', 'soun'].map((type) => findAll(readBoxes(bytes), 'moov/trak').find((t) => handler(t) === type));

      const mp4 = new TavilMP4({
        video: { codec: source.codecs.video, width: 320, height: 240 },
        audio: { codec: source.codecs.audio, sampleRate: 48000, channels: 2 },
      });
      const video = feed(mp4, 'video', vTrak, bytes);
      const audio = feed(mp4, 'audio', aTrak, bytes);
      const out = join(dir, `${source.codecs.video}-written.mp4`);
      await writeFile(out, new Uint8Array(await mp4.finish(Blob).arrayBuffer()));

      await assertPlayable(out, {
        video: { codec: source.probed.video, width: 320, height: 240, frames: video.count, duration: video.seconds },
        audio: { codec: source.probed.audio, sampleRate: 48000, channels: 2, packets: audio.count, duration: audio.seconds },
      });
    });
  }
});

// Two stretches of one picture sequence encoded apart, as the export's segments are: with the same
// settings their decoder configurations agree; with others (CAVLC, one reference frame) they do
// not, and the file must say so or the second half decodes as garbage. ffmpeg's stream parser
// keeps the first configuration and complains about the second stretch although every picture
// decodes right, which is why the export itself never mixes configurations.
describe('segments of separate encoders in real players', { skip: playersMissing() }, () => {
  let dir;
  before(async () => { dir = await mkdtemp(join(tmpdir(), 'mp4-segments-')); });
  after(() => rm(dir, { recursive: true, force: true }));

  const PART_SECONDS = 2;
  const x264 = (extra) => ['-c:v', 'libx264', '-bf', '0', '-g', '30', '-pix_fmt', 'yuv420p', ...extra];
  const cases = [
    { name: 'equal decoder configurations', second: [], descriptions: 1, clean: true },
    { name: 'different decoder configurations', second: ['-x264-params', 'cabac=0:ref=1'], descriptions: 2, clean: false },
  ];
  const picturesMd5 = async (file) => (await ffmpeg(['-i', file, '-map', '0:v', '-f', 'framemd5', '-'])).stdout
    .split('\n').filter((line) => /^0,/.test(line)).map((line) => line.split(',').at(-1).trim());

  for (const c of cases) {
    test(c.name, async () => {
      const source = `testsrc2=size=320x240:rate=30:duration=${2 * PART_SECONDS}`;
      const whole = join(dir, 'whole.y4m');
      await ffmpeg(['-y', '-f', 'lavfi', '-i', source, '-pix_fmt', 'yuv420p', whole]);
      const parts = [[0, []], [PART_SECONDS, c.second]];
      const tracks = [];
      for (const [start, extra] of parts) {
        const file = join(dir, `part-${start}.mp4`);
        await ffmpeg(['-y', '-ss', String(start), '-t', String(PART_SECONDS), '-i', whole, ...x264(extra), file]);
        const bytes = new Uint8Array(await readFile(file));
        tracks.push({ file, bytes, trak: findAll(readBoxes(bytes), 'moov/trak')[0] });
      }
      const mp4 = new TavilMP4({ video: { codec: 'avc', width: 320, height: 240 } });
      // The later segment first: the writer puts them in time order.
      const counts = [1, 0].map((k) => feed(mp4, 'video', tracks[k].trak, tracks[k].bytes, { segment: k, startUs: parts[k][0] * 1e6 }).count);
      const out = join(dir, 'joined.mp4');
      await writeFile(out, new Uint8Array(await mp4.finish(Blob).arrayBuffer()));

      const stsd = find(readBoxes(new Uint8Array(await readFile(out))), 'moov/trak/mdia/minf/stbl/stsd');
      assert.equal(stsd.children.length, c.descriptions);
      const frames = counts[0] + counts[1];
      if (c.clean) await assertPlayable(out, { video: { codec: 'h264', width: 320, height: 240, frames, duration: 2 * PART_SECONDS } });
      const [joined, first, second] = await Promise.all([out, tracks[0].file, tracks[1].file].map(picturesMd5));
      assert.deepEqual(joined, [...first, ...second], 'every picture decodes as its own encoder made it');
    });
  }
});
