// The bytes of a clip's samples, read from its file a window at a time: samples in decode order
// mostly follow one another in the file, so one read serves many of them, and no more of the clip
// than one window is held.
const WINDOW_BYTES = 1 << 20;

export class SampleReader {
  // file: a Blob.
  constructor(file) {
    this.file = file;
    this.start = 0;
    this.bytes = new Uint8Array(0);
  }

  // → the bytes of `sample` ({ offset, size }), valid until the next call.
  async bytesOf({ offset, size }) {
    const from = offset - this.start;
    if (from >= 0 && from + size <= this.bytes.length) return this.bytes.subarray(from, from + size);
    this.start = offset;
    this.bytes = new Uint8Array(await this.file.slice(offset, offset + Math.max(size, WINDOW_BYTES)).arrayBuffer());
    return this.bytes.subarray(0, size);
  }
}
