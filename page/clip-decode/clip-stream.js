// One clip decoded for one run of frames asked in time order (one export segment): each call
// gives the decoded frame the clip shows at a play position. Going back (a loop) or ahead past a
// key frame not yet fed starts again from the key frame before the position. Frames are closed as
// soon as a later one replaces them, and at most MAX_QUEUED samples wait in the decoder, so memory
// stays flat however long the clip is.
import { keyFrameBefore, presentationOrder, sampleMicros, sampleShownAt } from './frame-choice.js';
import { SampleReader } from './sample-reader.js';

const MAX_QUEUED = 4;
const STALL_MS = 5000;
const STALLED = 'a video clip stopped decoding';

export class ClipStream {
  // track: from readVideoTrack, with `file` (the clip as a Blob).
  constructor(track) {
    this.track = track;
    this.reader = new SampleReader(track.file);
    this.order = presentationOrder(track.samples);
    this.decoder = null;
    this.waiting = [];
    this.shown = null;
    this.fed = 0;
    this.flushed = false;
    this.failure = null;
    this.wake = null;
  }

  // → the VideoFrame the clip shows at `seconds`; it stays open until a later call or close().
  async frameAt(seconds) {
    const { samples, timescale } = this.track;
    const index = sampleShownAt(samples, this.order, timescale, seconds);
    const wanted = sampleMicros(samples[index], timescale);
    if (this.shown?.timestamp === wanted) return this.shown;
    const start = keyFrameBefore(samples, index);
    if (!this.decoder || !(this.shown?.timestamp < wanted) || start >= this.fed) this.restart(start);
    return this.decodeUntil(wanted);
  }

  restart(start) {
    this.dropFrames();
    if (!this.decoder) {
      this.decoder = new VideoDecoder({ output: (frame) => this.take(frame), error: (err) => this.fail(err) });
      this.decoder.addEventListener('dequeue', () => this.wake?.());
    } else {
      this.decoder.reset();
    }
    this.decoder.configure({ ...this.track.config, optimizeForLatency: true });
    this.fed = start;
    this.flushed = false;
  }

  take(frame) {
    this.waiting.push(frame);
    this.wake?.();
  }

  fail(err) {
    this.failure ??= err;
    this.wake?.();
  }

  // Frames come out in presentation order: those before the wanted one are passed over.
  async decodeUntil(wanted) {
    for (;;) {
      if (this.failure) throw this.failure;
      while (this.waiting.length && this.waiting[0].timestamp <= wanted) this.show(this.waiting.shift());
      if (this.shown?.timestamp === wanted) return this.shown;
      // A frame past the wanted one means the decoder gave no frame for it: the latest before stays.
      if (this.waiting.length || this.flushed) return this.shown ?? this.waiting[0];
      if (this.fed < this.track.samples.length && this.decoder.decodeQueueSize < MAX_QUEUED) await this.feed(this.fed++);
      else if (this.fed >= this.track.samples.length) await this.flushOnce();
      else await this.nextEvent();
    }
  }

  show(frame) {
    this.shown?.close();
    this.shown = frame;
  }

  async feed(i) {
    const { samples, timescale } = this.track;
    const sample = samples[i];
    const data = await this.reader.bytesOf(sample);
    this.decoder.decode(new EncodedVideoChunk({
      type: sample.key ? 'key' : 'delta',
      timestamp: sampleMicros(sample, timescale),
      duration: Math.round((sample.duration * 1e6) / timescale),
      data,
    }));
  }

  async flushOnce() {
    this.flushed = true;
    await this.decoder.flush();
  }

  nextEvent() {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(STALLED)), STALL_MS);
      this.wake = () => {
        clearTimeout(timer);
        this.wake = null;
        resolve();
      };
    });
  }

  dropFrames() {
    for (const frame of this.waiting) frame.close();
    this.waiting = [];
    this.shown?.close();
    this.shown = null;
  }

  close() {
    this.dropFrames();
    try {
      if (this.decoder?.state !== 'closed') this.decoder?.close();
    } catch {
      // Closed already by its own error.
    }
    this.decoder = null;
  }
}
