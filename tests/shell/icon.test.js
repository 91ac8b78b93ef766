import assert from 'node:assert/strict';
import { test } from 'node:test';
import { inflateSync } from 'node:zlib';
import { ICON_SIZES, iconIco, logoPng } from '../../assets/artwork.mjs';

// Reads width, height and the RGBA pixels back from one of our PNGs (8-bit RGBA, no filter).
function decodePng(png) {
  assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const idat = [];
  for (let at = 8; at < png.length;) {
    const len = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') idat.push(png.subarray(at + 8, at + 8 + len));
    at += 12 + len;
  }
  const rows = inflateSync(Buffer.concat(idat));
  assert.equal(rows.length, (width * 4 + 1) * height);
  return { width, height, alpha: (x, y) => rows[y * (width * 4 + 1) + 1 + x * 4 + 3] };
}

test('the icon file holds the seven sizes as PNG-compressed 32-bit images', () => {
  const ico = iconIco();
  assert.equal(ico.readUInt16LE(2), 1);
  assert.equal(ico.readUInt16LE(4), 7);
  const sizes = ICON_SIZES.map((size, i) => {
    const entry = 6 + 16 * i;
    assert.equal(ico.readUInt16LE(entry + 6), 32);
    const png = ico.subarray(ico.readUInt32LE(entry + 12), ico.readUInt32LE(entry + 12) + ico.readUInt32LE(entry + 8));
    const image = decodePng(png);
    assert.equal(ico[entry] || 256, image.width);
    assert.equal(image.width, image.height);
    return image.width;
  });
  assert.deepEqual(sizes, [16, 24, 32, 48, 64, 128, 256]);
});

test('the logo is an opaque rounded tile with transparent corners', () => {
  const logo = decodePng(logoPng(64));
  assert.equal(logo.alpha(0, 0), 0);
  assert.equal(logo.alpha(32, 4), 255);
  assert.equal(logo.alpha(32, 32), 255);
});
