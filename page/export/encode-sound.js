// Hands the rendered stereo voice track to the audio encoder in 0.1 s blocks, keeping its queue
// short.
import { sleep } from '../core/timing.js';
import { soundBlocks } from './export-plan.js';
import { throwIfFailed } from './export-job.js';

const BLOCK_FRAMES = 4800;
const MAX_QUEUED = 30;
const QUEUE_WAIT_MS = 5;

export async function encodeVoiceTrack(encoder, track, job) {
  const left = track.getChannelData(0);
  const right = track.getChannelData(1);
  for (const [start, frames] of soundBlocks(track.length, BLOCK_FRAMES)) {
    if (job.cancelled) break;
    // Planar: all left samples, then all right ones.
    const data = new Float32Array(frames * 2);
    data.set(left.subarray(start, start + frames));
    data.set(right.subarray(start, start + frames), frames);
    const block = new AudioData({
      format: 'f32-planar', sampleRate: track.sampleRate, numberOfFrames: frames, numberOfChannels: 2,
      timestamp: Math.round((start / track.sampleRate) * 1e6), data,
    });
    encoder.encode(block);
    block.close();
    while (encoder.encodeQueueSize > MAX_QUEUED) await sleep(QUEUE_WAIT_MS);
    throwIfFailed(job);
  }
  await encoder.flush();
}
