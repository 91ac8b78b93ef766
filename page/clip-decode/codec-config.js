// The decoder setup of a video sample entry (stsd): the codec string WebCodecs wants and the
// decoder configuration record it is given as `description`. → null for a format not read here.
import { boxesIn } from './mp4-boxes.js';

// Bytes of a visual sample entry before its own boxes: reserved fields, size, resolution, name.
const VISUAL_ENTRY_HEADER = 78;

const hex = (n) => n.toString(16).toUpperCase().padStart(2, '0');
const bytesOf = (view, box) => new Uint8Array(view.buffer, view.byteOffset + box.start, box.end - box.start);

function reversedBits32(n) {
  let out = 0;
  for (let k = 0; k < 32; k++) out = (out * 2) + ((n >>> k) & 1);
  return out;
}

function avcCodec(entry, record) {
  return `${entry}.${hex(record[1])}${hex(record[2])}${hex(record[3])}`;
}

function hevcCodec(entry, record) {
  const view = new DataView(record.buffer, record.byteOffset, record.byteLength);
  const space = ['', 'A', 'B', 'C'][record[1] >> 6];
  const tier = record[1] & 0x20 ? 'H' : 'L';
  const profile = record[1] & 0x1f;
  const compatible = reversedBits32(view.getUint32(2)).toString(16).toUpperCase();
  const constraints = [...record.subarray(6, 12)];
  while (constraints.length && constraints.at(-1) === 0) constraints.pop();
  return [`${entry}.${space}${profile}`, compatible, `${tier}${record[12]}`, ...constraints.map(hex)].join('.');
}

function av1Codec(record) {
  const profile = record[1] >> 5;
  const level = String(record[1] & 0x1f).padStart(2, '0');
  const tier = record[2] & 0x80 ? 'H' : 'M';
  const depth = record[2] & 0x40 ? (record[2] & 0x20 ? 12 : 10) : 8;
  return `av01.${profile}.${level}${tier}.${String(depth).padStart(2, '0')}`;
}

// vpcC is a full box: version and flags come first.
function vp9Codec(record) {
  const two = (n) => String(n).padStart(2, '0');
  return `vp09.${two(record[4])}.${two(record[5])}.${two(record[6] >> 4)}`;
}

const RECORDS = {
  avc1: ['avcC', avcCodec],
  avc3: ['avcC', avcCodec],
  hvc1: ['hvcC', hevcCodec],
  hev1: ['hvcC', hevcCodec],
  av01: ['av1C', (entry, record) => av1Codec(record)],
  vp09: ['vpcC', (entry, record) => vp9Codec(record)],
};

// `stsd`: the sample description box. → { codec, description?, codedWidth, codedHeight } or null.
export function decoderConfigOf(view, stsd) {
  const [entry] = boxesIn(view, stsd.start + 8, stsd.end);
  const known = entry && RECORDS[entry.type];
  if (!known) return null;
  const [recordType, codecOf] = known;
  const record = boxesIn(view, entry.start + VISUAL_ENTRY_HEADER, entry.end).find((b) => b.type === recordType);
  if (!record) return null;
  const bytes = bytesOf(view, record);
  const config = {
    codec: codecOf(entry.type, bytes),
    codedWidth: view.getUint16(entry.start + 24),
    codedHeight: view.getUint16(entry.start + 26),
  };
  // AV1 and VP9 decoders take their setup from the stream itself.
  return recordType === 'avcC' || recordType === 'hvcC' ? { ...config, description: bytes.slice() } : config;
}
