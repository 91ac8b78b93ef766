// Files built from real encoded samples must play, decode and seek in ffmpeg.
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

function feed(mp4, kind, trak, file) {
  const { timescale, samples } = trackSamples(trak, file);
  const us = (ticks) => Math.round((ticks * 1e6) / timescale);
  const meta = { decoderConfig: { description: description(sampleEntry(trak)) } };
  const add = kind === 'video' ? (chunk) => mp4.addVideo(chunk, meta) : (chunk) => mp4.addAudio(chunk, meta);
  for (const s of samples) add(fakeChunk(s.bytes, us(s.pts), us(s.dur), s.key ? 'key' : 'delta'));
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
