// Sample bytes read from a clip file in windows: the right bytes, and a read only when a sample
// lies outside the window held.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { SampleReader } from './sample-reader.js';

const MB = 1 << 20;

// A Blob of 3 MB whose byte at i is i mod 251, counting the reads made of it.
function countedFile() {
  const bytes = Uint8Array.from({ length: 3 * MB }, (_, i) => i % 251);
  const blob = new Blob([bytes]);
  const file = { reads: 0, size: blob.size, slice: (...args) => { file.reads += 1; return blob.slice(...args); } };
  return file;
}

test('samples come from one read while they lie in its window; others start a new window', async () => {
  const file = countedFile();
  const reader = new SampleReader(file);
  const cases = [
    // [offset, size, reads so far]
    [100, 50, 1],
    [150, 1000, 1],
    [MB + 99, 1, 1],
    [MB + 100, 10, 2],
    [50, 10, 3],
    [2 * MB - 10, MB + 5, 4],
    [2 * MB + 7, 20, 4],
  ];
  for (const [offset, size, reads] of cases) {
    const got = await reader.bytesOf({ offset, size });
    const head = Math.min(3, size);
    assert.deepEqual([...got.subarray(0, head)], Array.from({ length: head }, (_, k) => (offset + k) % 251), `bytes at ${offset}`);
    assert.equal(got.length, size, `size at ${offset}`);
    assert.equal(file.reads, reads, `reads after the sample at ${offset}`);
  }
});
