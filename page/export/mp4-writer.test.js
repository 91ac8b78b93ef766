import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { TavilMP4 } from './mp4-writer.js';
import { descr, u24, u64 } from './mp4-bytes.js';
import {
  chunkOffsets, find, findAll, flags, pairTable, readBoxes, readDescriptor, sampleEntry, sampleSizes, trackSamples, u32Table, view,
} from './test-support/box-reader.js';
import { fakeChunk } from './test-support/chunks.js';

const AVCC = Uint8Array.from([1, 0x42, 0xc0, 0x1e, 0xff, 0xe1, 0, 4, 0x67, 0x42, 0xc0, 0x1e, 1, 0, 2, 0x68, 0xce]);
const AVC = { codec: 'avc', width: 320, height: 240 };
const VP9 = { codec: 'vp9', width: 640, height: 360 };
const AAC = { codec: 'aac', sampleRate: 48000, channels: 2 };
const OPUS = { codec: 'opus', sampleRate: 48000, channels: 2 };

const patterned = (length, seed) => Uint8Array.from({ length }, (_, i) => (seed * 37 + i * 11) & 0xff);
const frames = (count, { us = 33333, keyEvery = 1 } = {}) =>
  Array.from({ length: count }, (_, i) => ({ bytes: patterned(50 + i * 7, i), pts: i * us, dur: us, key: i % keyEvery === 0 }));
const aacFrames = (count) =>
  Array.from({ length: count }, (_, i) => ({ bytes: patterned(20 + i, 100 + i), pts: Math.round((i * 1024 * 1e6) / 48000), dur: 21333 }));

function feedVideo(mp4, samples, description = AVCC) {
  for (const s of samples) mp4.addVideo(fakeChunk(s.bytes, s.pts, s.dur, s.key ? 'key' : 'delta'), { decoderConfig: { description } });
}
function feedAudio(mp4, samples, description) {
  for (const s of samples) mp4.addAudio(fakeChunk(s.bytes, s.pts, s.dur), description ? { decoderConfig: { description } } : undefined);
}

async function write(options, feed) {
  const mp4 = new TavilMP4(options);
  feed(mp4);
  const blob = mp4.finish(Blob);
  const bytes = new Uint8Array(await blob.arrayBuffer());
  return { blob, bytes, boxes: readBoxes(bytes) };
}

const trackId = (trak) => view(find(trak.children, 'tkhd')).getUint32(12);
const traks = (boxes) => findAll(boxes, 'moov/trak');
const stblOf = (trak) => find(trak.children, 'mdia/minf/stbl');
const brands = (boxes) => {
  const body = find(boxes, 'ftyp').body;
  return Array.from({ length: (body.length - 8) / 4 }, (_, i) => String.fromCharCode(...body.subarray(8 + i * 4, 12 + i * 4)));
};

describe('file layout', () => {
  test('ftyp, moov with video then audio trak, then a 64-bit mdat; fixed box sizes', async () => {
    const video = frames(3);
    const audio = aacFrames(11);
    const { blob, bytes, boxes } = await write({ video: AVC, audio: AAC }, (mp4) => { feedVideo(mp4, video); feedAudio(mp4, audio); });

    assert.equal(blob.type, 'video/mp4');
    assert.deepEqual(boxes.map((b) => b.type), ['ftyp', 'moov', 'mdat']);
    assert.deepEqual(brands(boxes), ['isom', 'iso2', 'avc1', 'mp41']);
    assert.equal(String.fromCharCode(...find(boxes, 'ftyp').body.subarray(0, 4)), 'isom');
    assert.equal(view(find(boxes, 'ftyp')).getUint32(4), 512);

    const mdat = find(boxes, 'mdat');
    const payload = [...video, ...audio].reduce((sum, s) => sum + s.bytes.length, 0);
    assert.equal(new DataView(bytes.buffer).getUint32(mdat.at), 1, 'size 1 announces a 64-bit size');
    assert.equal(mdat.size, 16 + payload);
    assert.equal(mdat.at + mdat.size, bytes.length);

    assert.deepEqual(find(boxes, 'moov').children.map((b) => b.type), ['mvhd', 'trak', 'trak']);
    assert.deepEqual(traks(boxes).map(trackId), [1, 2]);
    const [vTrak, aTrak] = traks(boxes);
    assert.deepEqual(stblOf(vTrak).children.map((b) => b.type), ['stsd', 'stts', 'stsc', 'stsz', 'co64']);
    assert.deepEqual(find(vTrak.children, 'mdia/minf').children.map((b) => b.type), ['vmhd', 'dinf', 'stbl']);
    assert.deepEqual(find(aTrak.children, 'mdia/minf').children.map((b) => b.type), ['smhd', 'dinf', 'stbl']);

    const sizes = {
      ftyp: 32, 'moov/mvhd': 108, 'moov/trak/tkhd': 92, 'moov/trak/mdia/mdhd': 32, 'moov/trak/mdia/minf/vmhd': 20,
      'moov/trak/mdia/minf/smhd': 16, 'moov/trak/mdia/minf/dinf': 36, 'moov/trak/mdia/minf/stbl/stsc': 28,
    };
    for (const [path, size] of Object.entries(sizes)) {
      for (const box of findAll(boxes, path)) assert.equal(box.size, size, path);
    }

    const mvhd = view(find(boxes, 'moov/mvhd'));
    assert.equal(mvhd.getUint32(12), 1000);
    assert.equal(mvhd.getUint32(16), Math.round((11 * 1024 * 1000) / 48000), 'the longer (audio) track sets the movie length');
    assert.equal(mvhd.getUint32(96), 3);

    const handlers = traks(boxes).map((t) => {
      const hdlr = find(t.children, 'mdia/hdlr').body;
      return [String.fromCharCode(...hdlr.subarray(8, 12)), String.fromCharCode(...hdlr.subarray(24))];
    });
    assert.deepEqual(handlers, [['vide', 'Brovik video\0'], ['soun', 'Brovik audio\0']]);

    const tkhd = traks(boxes).map((t) => view(find(t.children, 'tkhd')));
    assert.deepEqual(tkhd.map((d) => [d.getUint32(0) & 0xffffff, d.getUint16(34), d.getUint16(36), d.getUint32(76) / 65536, d.getUint32(80) / 65536]),
      [[3, 0, 0, 320, 240], [3, 1, 0x0100, 0, 0]]);
    const mdhd = traks(boxes).map((t) => view(find(t.children, 'mdia/mdhd')));
    assert.deepEqual(mdhd.map((d) => [d.getUint32(12), d.getUint16(20)]), [[90000, 0x55c4], [48000, 0x55c4]]);
    assert.equal(flags(find(boxes, 'moov/trak/mdia/minf/dinf/dref/url ')), 1);
  });

  test('finish without a file maker gives the ordered parts of the same file', async () => {
    const mp4 = new TavilMP4({ video: AVC, audio: AAC });
    feedVideo(mp4, frames(2));
    feedAudio(mp4, aacFrames(2));
    const parts = mp4.finish();
    assert.ok(parts.slice(0, 3).every((p) => p instanceof Uint8Array));
    assert.ok(parts.slice(3).every((p) => p instanceof Blob));
    const boxes = readBoxes(new Uint8Array(await new Blob(parts).arrayBuffer()));
    assert.deepEqual(parts.slice(0, 2).map((p) => p.length), [find(boxes, 'ftyp').size, find(boxes, 'moov').size]);
    assert.equal(parts[2].length, 16);
  });

  for (const batchBytes of [undefined, 1, 120]) {
    test(`every sample is stored at its co64 offset, video first (batches of ${batchBytes ?? 'default'} bytes)`, async () => {
      const video = frames(5, { keyEvery: 2 });
      const audio = aacFrames(6);
      const { bytes, boxes } = await write({ video: VP9, audio: AAC, batchBytes }, (mp4) => {
        // Interleaved as encoders deliver; the raw path must copy, so the caller may reuse its buffer.
        video.forEach((s, i) => {
          const reused = s.bytes.slice();
          mp4.addRaw('video', reused, s.pts, s.dur, s.key);
          reused.fill(0);
          if (audio[i]) feedAudio(mp4, [audio[i]]);
        });
        feedAudio(mp4, audio.slice(video.length));
      });
      const [vTrak, aTrak] = traks(boxes);
      const vOffsets = chunkOffsets(stblOf(vTrak));
      const aOffsets = chunkOffsets(stblOf(aTrak));
      assert.equal(vOffsets[0], find(boxes, 'ftyp').size + find(boxes, 'moov').size + 16);
      assert.equal(aOffsets[0], vOffsets.at(-1) + video.at(-1).bytes.length);
      assert.deepEqual(trackSamples(vTrak, bytes).samples.map((s) => [...s.bytes]), video.map((s) => [...s.bytes]));
      assert.deepEqual(trackSamples(aTrak, bytes).samples.map((s) => [...s.bytes]), audio.map((s) => [...s.bytes]));
      assert.deepEqual(sampleSizes(stblOf(aTrak)), audio.map((s) => s.bytes.length));
    });
  }
});

describe('timing', () => {
  // Times in microseconds; durations and offsets in ticks, worked out by hand.
  const cases = [
    { name: 'rising timestamps with durations', pts: [0, 33333, 66667], dur: [33333, 33333, 33333], durations: [3000, 3000, 3000] },
    { name: 'last sample without a duration takes the previous one', pts: [0, 40000, 100000], dur: [0, 0, 0], durations: [3600, 5400, 5400] },
    { name: 'last sample keeps its own duration', pts: [0, 40000], dur: [40000, 20000], durations: [3600, 1800] },
    { name: 'lone sample without a duration lasts a thirtieth of a second', pts: [0], dur: [0], durations: [3000] },
    { name: 'lone sample with a duration', pts: [0], dur: [50000], durations: [4500] },
    { name: 'own timescale, rounded to the nearest tick', timescale: 1000, pts: [0, 33333, 66667], dur: [33333, 33333, 33333], durations: [33, 34, 33] },
    { name: 'out-of-order timestamps get composition offsets from 0', pts: [0, 100000, 33333, 66667], dur: [33333, 33333, 33333, 33333], durations: [3000, 3000, 3000, 3000], offsets: [3000, 9000, 0, 0] },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const samples = c.pts.map((pts, i) => ({ bytes: patterned(10, i), pts, dur: c.dur[i], key: true }));
      const { bytes, boxes } = await write({ video: { ...AVC, timescale: c.timescale } }, (mp4) => feedVideo(mp4, samples));
      const [trak] = traks(boxes);
      const ctts = find(stblOf(trak).children, 'ctts');
      const timescale = c.timescale ?? 90000;
      const read = trackSamples(trak, bytes);
      assert.equal(read.timescale, timescale);
      assert.deepEqual(read.samples.map((s) => s.dur), c.durations);
      const total = c.durations.reduce((a, b) => a + b, 0);
      assert.equal(view(find(trak.children, 'mdia/mdhd')).getUint32(16), total);
      assert.equal(view(find(trak.children, 'tkhd')).getUint32(20), Math.round((total * 1000) / timescale));
      if (!c.offsets) {
        assert.equal(ctts, undefined);
        return;
      }
      assert.deepEqual(read.samples.map((s) => s.pts - s.dts), c.offsets);
      assert.equal(Math.min(...c.offsets), 0);
    });
  }

  test('equal durations are written as one run', async () => {
    const { boxes } = await write({ video: AVC }, (mp4) => feedVideo(mp4, frames(40, { us: 40000 })));
    assert.deepEqual(pairTable(find(stblOf(traks(boxes)[0]).children, 'stts')), [[40, 3600]]);
  });
});

describe('segments encoded side by side', () => {
  const OTHER = AVCC.map((byte, i) => (i === 16 ? byte ^ 1 : byte));
  const cases = [
    { name: 'equal configurations: one avc1, one stsc entry', descs: [AVCC, AVCC.slice()], entries: 1, stsc: [[1, 1, 1]] },
    { name: 'different configurations: an avc1 each, stsc switching at the second segment', descs: [AVCC, OTHER], entries: 2, stsc: [[1, 1, 1], [4, 1, 2]] },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const video = frames(7, { keyEvery: 3 });
      const [first, second] = [video.slice(0, 3), video.slice(3)];
      // The second encoder runs ahead of the first, so their chunks arrive mixed.
      const { bytes, boxes } = await write({ video: AVC, audio: AAC }, (mp4) => {
        second.forEach((s, i) => {
          mp4.addVideo(fakeChunk(s.bytes, s.pts, s.dur, s.key ? 'key' : 'delta'), { decoderConfig: { description: c.descs[1] } }, 1);
          const early = first[i];
          if (early) mp4.addVideo(fakeChunk(early.bytes, early.pts, early.dur, early.key ? 'key' : 'delta'), { decoderConfig: { description: c.descs[0] } }, 0);
        });
        feedAudio(mp4, aacFrames(4));
        assert.equal(mp4.videoFrames(), 7);
      });
      const [vTrak, aTrak] = traks(boxes);
      const stsd = find(stblOf(vTrak).children, 'stsd');
      assert.equal(view(stsd).getUint32(4), c.entries);
      assert.deepEqual(stsd.children.map((entry) => [...find(entry.children, 'avcC').body]), c.descs.slice(0, c.entries).map((d) => [...d]));
      const stsc = view(find(stblOf(vTrak).children, 'stsc'));
      assert.deepEqual(Array.from({ length: stsc.getUint32(4) }, (_, e) => [0, 4, 8].map((at) => stsc.getUint32(8 + e * 12 + at))), c.stsc);
      const read = trackSamples(vTrak, bytes).samples;
      assert.deepEqual(read.map((s) => [...s.bytes]), video.map((s) => [...s.bytes]), 'samples in time order');
      assert.deepEqual(read.map((s) => s.dts), video.map((_, i) => i * 3000), 'time stamps run on across the join');
      assert.deepEqual(u32Table(find(stblOf(vTrak).children, 'stss')), [1, 4, 7]);
      assert.deepEqual(trackSamples(aTrak, bytes).samples.map((s) => [...s.bytes]), aacFrames(4).map((s) => [...s.bytes]));
    });
  }

  test('a stopped export keeps the frames finished in order and leaves out the rest', async () => {
    const video = frames(9, { keyEvery: 3 });
    const { bytes, boxes } = await write({ video: AVC }, (mp4) => {
      const add = (s, segment) => mp4.addVideo(fakeChunk(s.bytes, s.pts, s.dur, s.key ? 'key' : 'delta'), { decoderConfig: { description: AVCC } }, segment);
      // Segment 0 finished frames 0–2, segment 1 only 3–4, segment 2 frames 6–7.
      [0, 1, 2].forEach((i) => add(video[i], 0));
      [3, 4].forEach((i) => add(video[i], 1));
      [6, 7].forEach((i) => add(video[i], 2));
      assert.equal(mp4.videoFrames(), 5);
    });
    const [trak] = traks(boxes);
    assert.deepEqual(trackSamples(trak, bytes).samples.map((s) => [...s.bytes]), video.slice(0, 5).map((s) => [...s.bytes]));
    assert.equal(find(boxes, 'mdat').size, 16 + video.slice(0, 5).reduce((sum, s) => sum + s.bytes.length, 0), 'no bytes of left-out frames');
  });
});

describe('key frames', () => {
  const cases = [
    { name: 'all key frames: no stss', keys: [true, true, true], stss: undefined },
    { name: 'some delta frames: stss lists the key samples from 1', keys: [true, false, false, true, false], stss: [1, 4] },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const samples = c.keys.map((key, i) => ({ bytes: patterned(8, i), pts: i * 33333, dur: 33333, key }));
      const { boxes } = await write({ video: AVC, audio: AAC }, (mp4) => { feedVideo(mp4, samples); feedAudio(mp4, aacFrames(3)); });
      const [vTrak, aTrak] = traks(boxes);
      const stss = find(stblOf(vTrak).children, 'stss');
      assert.deepEqual(stss && u32Table(stss), c.stss);
      assert.equal(find(stblOf(aTrak).children, 'stss'), undefined);
    });
  }
});

describe('tracks present', () => {
  const cases = [
    { name: 'audio part only', options: { audio: AAC }, feed: ['audio'], ids: [2], brands: ['isom', 'iso2', 'iso6', 'mp41'] },
    { name: 'H.264 set up but no frames', options: { video: AVC, audio: AAC }, feed: ['audio'], ids: [2], brands: ['isom', 'iso2', 'avc1', 'mp41'] },
    { name: 'VP9 video only', options: { video: VP9 }, feed: ['video'], ids: [1], brands: ['isom', 'iso2', 'iso6', 'mp41'] },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const { boxes } = await write(c.options, (mp4) => {
        if (c.feed.includes('video')) feedVideo(mp4, frames(2));
        if (c.feed.includes('audio')) feedAudio(mp4, aacFrames(2));
      });
      assert.deepEqual(traks(boxes).map(trackId), c.ids);
      assert.deepEqual(brands(boxes), c.brands);
      assert.equal(view(find(boxes, 'moov/mvhd')).getUint32(96), 3);
    });
  }
});

describe('video sample entries', () => {
  test('avc1 carries exactly the viewed bytes of the first description', async () => {
    const larger = new Uint8Array(AVCC.length + 10);
    larger.set(AVCC, 5);
    const { boxes } = await write({ video: AVC }, (mp4) => {
      feedVideo(mp4, frames(1), new DataView(larger.buffer, 5, AVCC.length));
      feedVideo(mp4, [{ bytes: patterned(4, 1), pts: 33333, dur: 33333 }], Uint8Array.of(1, 2, 3));
    });
    const avc1 = sampleEntry(traks(boxes)[0]);
    assert.equal(avc1.type, 'avc1');
    const d = view(avc1);
    assert.deepEqual([d.getUint16(6), d.getUint16(24), d.getUint16(26), d.getUint32(28), d.getUint16(40), d.getUint16(74), d.getUint16(76)],
      [1, 320, 240, 0x00480000, 1, 0x18, 0xffff]);
    assert.deepEqual(find(avc1.children, 'avcC').body, AVCC);
  });

  test('H.264 frames without a description cannot be finished', () => {
    const mp4 = new TavilMP4({ video: AVC });
    mp4.addRaw('video', patterned(10, 1), 0, 33333, true);
    assert.throws(() => mp4.finish(Blob), { message: 'the video encoder did not give its settings (avcC)' });
  });

  const vp9Cases = [
    { name: 'defaults', options: VP9, profile: 0, level: 41 },
    { name: 'given profile and level', options: { ...VP9, profile: 1, level: 51 }, profile: 1, level: 51 },
  ];
  for (const c of vp9Cases) {
    test(`vp09 with vpcC: ${c.name}`, async () => {
      const { boxes } = await write({ video: c.options }, (mp4) => mp4.addRaw('video', patterned(10, 1), 0, 0, true));
      const vp09 = sampleEntry(traks(boxes)[0]);
      assert.equal(vp09.type, 'vp09');
      const vpcC = find(vp09.children, 'vpcC');
      assert.equal(vpcC.body[0], 1, 'version 1');
      const bitDepth = vpcC.body[6] >> 4;
      const subsampling = (vpcC.body[6] >> 1) & 7;
      assert.deepEqual([...vpcC.body.subarray(4, 6), bitDepth, subsampling, vpcC.body[6] & 1, ...vpcC.body.subarray(7)],
        [c.profile, c.level, 8, 1, 0, 1, 1, 1, 0, 0]);
    });
  }
});

describe('audio sample entries', () => {
  // AudioSpecificConfig: object type 5 bits, rate index 4 bits, channels 4 bits, 3 zero bits.
  const aacCases = [
    { name: '48 kHz stereo without a description', audio: AAC, asc: [0x11, 0x90], bitrate: 160000 },
    { name: 'an unlisted rate takes index 0', audio: { codec: 'aac', sampleRate: 50000, channels: 1, bitrate: 96000 }, asc: [0x10, 0x08], bitrate: 96000 },
    { name: 'the encoder description wins', audio: AAC, description: Uint8Array.of(0x12, 0x10, 0x56, 0xe5), asc: [0x12, 0x10, 0x56, 0xe5], bitrate: 160000 },
  ];
  for (const c of aacCases) {
    test(`mp4a: ${c.name}`, async () => {
      const { boxes } = await write({ audio: c.audio }, (mp4) => feedAudio(mp4, aacFrames(2), c.description));
      const mp4a = sampleEntry(traks(boxes)[0]);
      assert.equal(mp4a.type, 'mp4a');
      const d = view(mp4a);
      assert.deepEqual([d.getUint16(16), d.getUint16(18), d.getUint32(24) / 65536], [c.audio.channels, 16, c.audio.sampleRate]);
      const es = readDescriptor(find(mp4a.children, 'esds').body, 4);
      assert.equal(es.tag, 0x03);
      const decoderConfig = readDescriptor(es.body, 3);
      assert.equal(decoderConfig.tag, 0x04);
      const dc = new DataView(decoderConfig.body.buffer, decoderConfig.body.byteOffset);
      assert.deepEqual([dc.getUint8(0), dc.getUint8(1), dc.getUint32(5), dc.getUint32(9)], [0x40, 0x15, c.bitrate, c.bitrate]);
      const specific = readDescriptor(decoderConfig.body, 13);
      assert.equal(specific.tag, 0x05);
      assert.deepEqual([...specific.body], c.asc);
      const sl = readDescriptor(es.body, decoderConfig.end);
      assert.deepEqual([sl.tag, ...sl.body], [0x06, 0x02]);
    });
  }

  const opusHead = ({ magic = 'OpusHead', preSkip, gain, length = 19 }) => {
    const head = new Uint8Array(length);
    const d = new DataView(head.buffer);
    [...magic].forEach((ch, i) => { head[i] = ch.charCodeAt(0); });
    if (length >= 19) {
      head[8] = 1;
      head[9] = 2;
      d.setUint16(10, preSkip, true);
      d.setUint32(12, 48000, true);
      d.setInt16(16, gain, true);
    }
    return head;
  };
  const opusCases = [
    { name: 'pre-skip and gain from OpusHead', description: opusHead({ preSkip: 3840, gain: -256 }), preSkip: 3840, gain: -256 },
    { name: 'no description', preSkip: 312, gain: 0 },
    { name: 'a description shorter than 19 bytes', description: opusHead({ length: 18 }), preSkip: 312, gain: 0 },
    { name: 'a description that is not OpusHead', description: opusHead({ magic: 'OpusTags', preSkip: 100, gain: 5 }), preSkip: 312, gain: 0 },
    { name: 'a 24 kHz input still plays at 48 kHz', sampleRate: 24000, preSkip: 312, gain: 0 },
  ];
  for (const c of opusCases) {
    test(`Opus: ${c.name}`, async () => {
      const sampleRate = c.sampleRate ?? 48000;
      const { boxes } = await write({ audio: { ...OPUS, sampleRate } }, (mp4) => feedAudio(mp4, aacFrames(2), c.description));
      const [trak] = traks(boxes);
      const entry = sampleEntry(trak);
      assert.equal(entry.type, 'Opus');
      assert.equal(view(entry).getUint32(24) / 65536, 48000);
      assert.equal(view(find(trak.children, 'mdia/mdhd')).getUint32(12), sampleRate);
      const dOps = view(find(entry.children, 'dOps'));
      assert.deepEqual([dOps.getUint8(0), dOps.getUint8(1), dOps.getUint16(2), dOps.getUint32(4), dOps.getInt16(8), dOps.getUint8(10)],
        [0, 2, c.preSkip, sampleRate, c.gain, 0]);
    });
  }
});

describe('byte builders', () => {
  const cases = [
    { name: 'u24', bytes: u24(0x123456), expected: [0x12, 0x34, 0x56] },
    { name: 'u64 above 4 GB', bytes: u64(3 * 2 ** 32 + 5), expected: [0, 0, 0, 3, 0, 0, 0, 5] },
    { name: 'descriptor length always in four bytes', bytes: descr(5, new Uint8Array(200)).subarray(0, 5), expected: [5, 0x80, 0x80, 0x81, 0x48] },
  ];
  for (const c of cases) test(c.name, () => assert.deepEqual([...c.bytes], c.expected));
});
