import assert from 'node:assert/strict';
import test from 'node:test';
import { downloadTracker } from './download-progress.js';

test('download progress keeps the latest count per file and sums the files', () => {
  const track = downloadTracker();
  const steps = [
    [{ status: 'initiate', file: 'encoder.onnx', loaded: 0, total: 0 }, null],
    [{ status: 'warmup' }, null],
    [{ status: 'progress', file: 'encoder.onnx', loaded: 100, total: 1000 }, { loaded: 100, total: 1000 }],
    [{ status: 'progress', file: 'decoder.onnx', loaded: 50, total: 500 }, { loaded: 150, total: 1500 }],
    [{ status: 'progress', file: 'encoder.onnx', loaded: 900, total: 1000 }, { loaded: 950, total: 1500 }],
    [{ status: 'progress', file: '', loaded: 5, total: 10 }, null],
  ];
  for (const [message, expected] of steps) assert.deepEqual(track(message), expected, JSON.stringify(message));
});
