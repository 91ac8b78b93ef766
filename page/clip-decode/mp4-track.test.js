// The MP4 video track reader: sample tables built box by box, and real files made by ffmpeg read
// back against ffprobe's view of the same packets.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';
import { box, cat, full, str, u16, u32, u32s, u64s, u8, zeros } from '../export/mp4-bytes.js';
import { NOT_READABLE, readVideoTrack } from './mp4-track.js';

// The reader takes files as Blobs, as the page has them.
const asFile = (bytes) => new Blob([bytes]);

const AVCC = Uint8Array.from([1, 0x64, 0x00, 0x1f, 0xff, 0xe0, 0x00]);

function visualEntry(type, ...records) {
  return box(type, zeros(6), u16(1), zeros(16), u16(320), u16(180), zeros(50), ...records);
}

// Count-prefixed rows of 32-bit words.
const table = (type, rows, version = 0) => full(type, version, 0, u32(rows.length), u32s(rows.flat()));

// A file of `fileSize` bytes (mdat filling the rest) whose one track has the given tables.
function movie({ entry = visualEntry('avc1', box('avcC', AVCC)), handler = 'vide', stts, ctts, stsc, sizes, offsets,
  stss, edits, fragmented = false, fileSize = 4096 }) {
  const stbl = box('stbl', full('stsd', 0, 0, u32(1), entry), table('stts', stts), ...(ctts ? [ctts] : []),
    table('stsc', stsc.map(([first, per]) => [first, per, 1])), sizes, offsets, ...(stss ? [table('stss', stss.map((n) => [n]))] : []));
  const mdia = box('mdia', full('mdhd', 0, 0, u32(0), u32(0), u32(12800), u32(0), u32(0)),
    full('hdlr', 0, 0, u32(0), str(handler), zeros(13)), box('minf', stbl));
  const elst = edits && box('edts', full('elst', 0, 0, u32(edits.length), u32s(edits.flat())));
  const moov = box('moov', full('mvhd', 0, 0, u32(0), u32(0), u32(1000), u32(0), zeros(80)),
    ...(fragmented ? [box('mvex')] : []), box('trak', ...(elst ? [elst] : []), mdia));
  const head = cat(box('ftyp', str('isom'), u32(0)), moov);
  return cat(head, u32(fileSize - head.length), str('mdat'), zeros(fileSize - head.length - 8));
}

const stsz = (sizes) => full('stsz', 0, 0, u32(0), u32(sizes.length), u32s(sizes));
const stco = (offsets) => table('stco', offsets.map((n) => [n]));
const pick = (samples, key) => samples.map((s) => s[key]);

describe('video track tables', () => {
  const cases = [
    {
      name: 'one chunk, every sample a key frame without stss',
      file: { stts: [[3, 512]], stsc: [[1, 3]], sizes: stsz([100, 50, 70]), offsets: stco([1000]) },
      want: { offset: [1000, 1100, 1150], size: [100, 50, 70], pts: [0, 512, 1024], key: [true, true, true] },
    },
    {
      name: 'B-frames: composition offsets, an edit list starting at the first shown frame, two key frames',
      file: {
        stts: [[6, 512]], ctts: table('ctts', [[1, 1024], [1, 2560], [2, 512], [1, 1024], [1, 1024]]),
        stsc: [[1, 6]], sizes: stsz([10, 10, 10, 10, 10, 10]), offsets: stco([2000]), stss: [1, 5], edits: [[1000, 1024, 0x10000]],
      },
      want: { dts: [0, 512, 1024, 1536, 2048, 2560], pts: [0, 2048, 512, 1024, 2048, 2560], key: [true, false, false, false, true, false] },
    },
    {
      name: 'an empty edit first delays the track by its length in movie units',
      file: { stts: [[2, 512]], stsc: [[1, 2]], sizes: stsz([1, 1]), offsets: stco([3000]), edits: [[500, 0xffffffff, 0x10000], [1000, 0, 0x10000]] },
      want: { pts: [6400, 6912] },
    },
    {
      name: 'signed composition offsets (version 1)',
      file: { stts: [[3, 100]], ctts: full('ctts', 1, 0, u32(3), u32s([1, 200, 1, 0xffffff9c, 1, 0])), stsc: [[1, 3]], sizes: stsz([1, 1, 1]), offsets: stco([3000]) },
      want: { pts: [200, 0, 200] },
    },
    {
      name: 'chunks of 2, 2 and 1 samples at 64-bit offsets, sizes in 16 bits',
      file: {
        stts: [[5, 256]], stsc: [[1, 2], [3, 1]], sizes: full('stz2', 0, 0, zeros(3), u8(16), u32(5), u16(10), u16(20), u16(30), u16(40), u16(50)),
        offsets: full('co64', 0, 0, u32(3), u64s([1000, 2000, 3000])),
      },
      want: { offset: [1000, 1010, 2000, 2030, 3000], size: [10, 20, 30, 40, 50], duration: [256, 256, 256, 256, 256] },
    },
    {
      name: 'sizes in 4 bits, and one size for every sample',
      file: { stts: [[3, 1]], stsc: [[1, 3]], sizes: full('stz2', 0, 0, zeros(3), u8(4), u32(3), u8(0x3f), u8(0x20)), offsets: stco([100]) },
      want: { size: [3, 15, 2], offset: [100, 103, 118] },
    },
    {
      name: 'a fixed sample size',
      file: { stts: [[2, 1]], stsc: [[1, 1]], sizes: full('stsz', 0, 0, u32(64), u32(2)), offsets: stco([100, 400]) },
      want: { size: [64, 64], offset: [100, 400] },
    },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const answer = await readVideoTrack(asFile(movie(c.file)));
      assert.equal(answer.readable, true, answer.reason);
      assert.equal(answer.track.timescale, 12800);
      for (const [key, values] of Object.entries(c.want)) assert.deepEqual(pick(answer.track.samples, key), values, key);
    });
  }

  const plain = { stts: [[1, 1]], stsc: [[1, 1]], sizes: stsz([10]), offsets: stco([1000]) };
  const refused = [
    ['a fragmented file', movie({ ...plain, fragmented: true }), NOT_READABLE.fragmented],
    ['a file without ftyp and moov', cat(box('mdat', zeros(8))), NOT_READABLE.notMp4],
    ['a file with sound only', movie({ ...plain, handler: 'soun' }), NOT_READABLE.noVideo],
    ['MPEG-4 part 2 video', movie({ ...plain, entry: visualEntry('mp4v') }), NOT_READABLE.format],
    ['a track without samples', movie({ ...plain, stts: [], sizes: stsz([]), offsets: stco([]) }), NOT_READABLE.empty],
    ['samples past the end of the file', movie({ ...plain, offsets: stco([4090]) }), NOT_READABLE.truncated],
  ];
  for (const [name, bytes, reason] of refused) {
    test(`not readable: ${name}`, async () => assert.deepEqual(await readVideoTrack(asFile(bytes)), { readable: false, reason }));
  }
});

describe('decoder setup from the sample entry', () => {
  const plain = { stts: [[1, 1]], stsc: [[1, 1]], sizes: stsz([10]), offsets: stco([1000]) };
  const hvcC = Uint8Array.from([1, 0x01, 0x60, 0, 0, 0, 0x90, 0, 0, 0, 0, 0, 93, 0xf0, 0, 0xfc, 0xfd, 0xf8, 0xf8, 0, 0, 0x0f, 0]);
  const cases = [
    ['H.264', visualEntry('avc1', box('avcC', AVCC)), 'avc1.64001F', AVCC],
    ['H.264 with parameter sets in the stream', visualEntry('avc3', box('avcC', AVCC)), 'avc3.64001F', AVCC],
    ['HEVC, Main profile level 3.1', visualEntry('hvc1', box('hvcC', hvcC)), 'hvc1.1.6.L93.90', hvcC],
    ['AV1, main profile level 4.0, 10 bits', visualEntry('av01', box('av1C', Uint8Array.from([0x81, 0x08, 0x4c, 0]))), 'av01.0.08M.10', undefined],
    ['VP9, profile 0 level 3.1, 8 bits', visualEntry('vp09', full('vpcC', 1, 0, Uint8Array.from([0, 31, 0x82, 2, 2, 2, 0, 0]))), 'vp09.00.31.08', undefined],
  ];
  for (const [name, entry, codec, description] of cases) {
    test(name, async () => {
      const { track } = await readVideoTrack(asFile(movie({ ...plain, entry })));
      assert.deepEqual(track.config, { codec, codedWidth: 320, codedHeight: 180, ...(description ? { description } : {}) });
    });
  }
});

describe('files made by ffmpeg', () => {
  const dir = mkdtempSync(join(tmpdir(), 'sonavela-mp4-track-'));
  after(() => rmSync(dir, { recursive: true, force: true }));
  const make = (name, ...args) => {
    const file = join(dir, name);
    execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'testsrc2=size=320x180:rate=25', '-t', '2', '-pix_fmt', 'yuv420p', ...args, file]);
    return file;
  };
  // ffprobe's packets in decode order: [pts, dts, size, byte position, key].
  const packets = (file) => execFileSync('ffprobe', ['-v', 'error', '-select_streams', 'v', '-show_entries', 'packet=pts,dts,size,pos,flags', '-of', 'csv=p=0', file])
    .toString().trim().split('\n').map((line) => line.split(',')).map(([pts, dts, size, pos, flags]) => [Number(pts), Number(dts), Number(size), Number(pos), flags.startsWith('K')]);

  const sources = [
    ['H.264 without B-frames, index first', 'h264.mp4', ['-c:v', 'libx264', '-g', '25', '-bf', '0', '-movflags', '+faststart'], /^avc1\.64/],
    ['H.264 with B-frames', 'h264-b.mp4', ['-c:v', 'libx264', '-g', '25', '-bf', '2'], /^avc1\.64/],
    ['VP9', 'vp9.mp4', ['-c:v', 'libvpx-vp9', '-g', '25', '-deadline', 'realtime', '-cpu-used', '8'], /^vp09\.00\./],
  ];
  for (const [name, fileName, args, codec] of sources) {
    test(`${name}: every sample as ffprobe reads it`, async () => {
      const file = make(fileName, ...args);
      const { readable, track } = await readVideoTrack(asFile(readFileSync(file)));
      assert.equal(readable, true);
      assert.match(track.config.codec, codec);
      const probed = packets(file);
      // ffprobe counts decode times from where the edit list starts the track.
      const dtsShift = track.samples[0].dts - probed[0][1];
      assert.deepEqual(track.samples.map((s) => [s.pts, s.dts - dtsShift, s.size, s.offset, s.key]), probed);
      assert.equal(track.samples.length, 50);
    });
  }

  test('the B-frame file really has frames shown out of decode order', async () => {
    const { track } = await readVideoTrack(asFile(readFileSync(join(dir, 'h264-b.mp4'))));
    assert.ok(track.samples.some((s, i) => i > 0 && s.pts < track.samples[i - 1].pts));
    assert.equal(Math.min(...track.samples.map((s) => s.pts)), 0, 'the edit list starts the first shown frame at 0');
  });

  test('a fragmented file is not readable', async () => {
    const file = make('frag.mp4', '-c:v', 'libx264', '-g', '25', '-movflags', 'frag_keyframe+empty_moov');
    assert.deepEqual(await readVideoTrack(asFile(readFileSync(file))), { readable: false, reason: NOT_READABLE.fragmented });
  });
});
