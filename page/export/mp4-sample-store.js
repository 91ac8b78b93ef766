// Holds one track's encoded bytes in file order. Samples are copied into one reused batch
// buffer that is sealed into a Blob whenever it fills, so an hour of video never sits in the
// page's own memory (the browser may keep large Blobs on disk).

const BATCH_BYTES = 32 * 1024 * 1024;

export class SampleStore {
  constructor(batchBytes = BATCH_BYTES) {
    this.batchBytes = batchBytes;
    this.batch = null;
    this.used = 0;
    this.sealed = [];
  }

  // copyInto(dest) writes exactly size bytes into dest.
  add(size, copyInto) {
    if (this.used + size > this.batchBytes) this.seal();
    if (size > this.batchBytes) {
      const own = new Uint8Array(size);
      copyInto(own);
      this.sealed.push(new Blob([own]));
      return;
    }
    this.batch ??= new Uint8Array(this.batchBytes);
    copyInto(this.batch.subarray(this.used, this.used + size));
    this.used += size;
  }

  // A Blob copies its bytes, so the batch buffer can be filled again at once.
  seal() {
    if (!this.used) return;
    this.sealed.push(new Blob([this.batch.subarray(0, this.used)]));
    this.used = 0;
  }

  // Every byte so far as Blob parts, in the order added.
  parts() {
    this.seal();
    return this.sealed;
  }
}
