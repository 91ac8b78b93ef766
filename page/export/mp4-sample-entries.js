// Sample entries: how a player learns the codec and its settings for one track.
import { box, cat, descr, full, u8, u16, u24, u32, zeros } from './mp4-bytes.js';

const NO_AVCC = 'the video encoder did not give its settings (avcC)';

const AAC_RATES = [96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350];
const OPUS_DEFAULT = { preSkip: 312, gain: 0 };

export function videoEntry(v) {
  const avc = v.codec === 'avc';
  if (avc && !v.desc) throw new Error(NO_AVCC);
  const config = avc
    ? box('avcC', v.desc)
    // 8-bit depth, 4:2:0 subsampling, limited range; BT.709 colour.
    : full('vpcC', 1, 0, u8(v.profile), u8(v.level), u8(0x82), u8(1), u8(1), u8(1), u16(0));
  return box(avc ? 'avc1' : 'vp09',
    zeros(6), u16(1), zeros(16), u16(v.width), u16(v.height),
    u32(0x00480000), u32(0x00480000), u32(0), u16(1), zeros(32), u16(0x0018), u16(0xffff),
    config);
}

export function audioEntry(a) {
  const aac = a.codec === 'aac';
  const rate = aac ? a.sampleRate : 48000;
  return box(aac ? 'mp4a' : 'Opus',
    zeros(6), u16(1), zeros(8), u16(a.channels), u16(16), u16(0), u16(0), u32(rate * 65536),
    aac ? esds(a) : dOps(a));
}

// AAC LC AudioSpecificConfig for a rate and channel count.
export function asc(sampleRate, channels) {
  const index = Math.max(0, AAC_RATES.indexOf(sampleRate));
  return Uint8Array.from([(2 << 3) | (index >> 1), ((index & 1) << 7) | ((channels & 15) << 3)]);
}

function esds(a) {
  const decoderConfig = descr(0x04, cat(
    u8(0x40), u8(0x15), u24(0), u32(a.bitrate), u32(a.bitrate),
    descr(0x05, a.desc || asc(a.sampleRate, a.channels))));
  return full('esds', 0, 0, descr(0x03, cat(u16(0), u8(0), decoderConfig, descr(0x06, u8(0x02)))));
}

function dOps(a) {
  const { preSkip, gain } = opusHead(a.desc);
  return box('dOps', u8(0), u8(a.channels), u16(preSkip), u32(a.sampleRate), u16(gain), u8(0));
}

// Pre-skip and output gain from an "OpusHead" record (little-endian there, big-endian in dOps).
function opusHead(desc) {
  if (!desc || desc.length < 19 || String.fromCharCode(...desc.subarray(0, 8)) !== 'OpusHead') return OPUS_DEFAULT;
  const view = new DataView(desc.buffer, desc.byteOffset, desc.byteLength);
  return { preSkip: view.getUint16(10, true), gain: view.getInt16(16, true) };
}
