// Big-endian byte builders for ISO media boxes. Every builder returns a Uint8Array.

const TWO_32 = 2 ** 32;

function fixed(width, write) {
  const bytes = new Uint8Array(width);
  write(new DataView(bytes.buffer));
  return bytes;
}

export const u8 = (n) => fixed(1, (d) => d.setUint8(0, n));
export const u16 = (n) => fixed(2, (d) => d.setUint16(0, n));
export const u24 = (n) => fixed(3, (d) => { d.setUint8(0, n >>> 16); d.setUint16(1, n); });
export const u32 = (n) => fixed(4, (d) => d.setUint32(0, n));
export const u64 = (n) => u64s([n]);
export const zeros = (count) => new Uint8Array(count);

// Whole tables at once: hundreds of thousands of entries must not become one array each.
export function u32s(values) {
  return fixed(values.length * 4, (d) => {
    for (let i = 0; i < values.length; i++) d.setUint32(i * 4, values[i]);
  });
}

export function u64s(values) {
  return fixed(values.length * 8, (d) => {
    for (let i = 0; i < values.length; i++) {
      d.setUint32(i * 8, Math.trunc(values[i] / TWO_32));
      d.setUint32(i * 8 + 4, values[i] % TWO_32);
    }
  });
}

export function str(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
  return bytes;
}

export function cat(...parts) {
  let length = 0;
  for (const part of parts) length += part.length;
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const part of parts) { bytes.set(part, at); at += part.length; }
  return bytes;
}

// Header and children written once into one buffer: moov is built twice and holds tables
// of hundreds of thousands of entries.
export function box(type, ...children) {
  return cat(u32(8 + children.reduce((sum, child) => sum + child.length, 0)), str(type), ...children);
}

export function full(type, version, flags, ...children) {
  return box(type, u8(version), u24(flags), ...children);
}

export const matrix = () => u32s([0x00010000, 0, 0, 0, 0x00010000, 0, 0, 0, 0x40000000]);

// MPEG-4 descriptor, length always in the 4-byte form so sizes never shift.
export function descr(tag, body) {
  const n = body.length;
  const length = [0x80 | ((n >>> 21) & 0x7f), 0x80 | ((n >>> 14) & 0x7f), 0x80 | ((n >>> 7) & 0x7f), n & 0x7f];
  return cat(u8(tag), Uint8Array.from(length), body);
}
