// The clip frames of one export segment: a decoder per clip, fed as the segment's frames go on in
// time order. A clip no longer needed is closed; one needed again starts from a key frame.
import { exportClipPosition } from '../export/clip-positions.js';
import { clipsNeededAt } from '../render/needed-clips.js';
import { LONGEST_TRANSITION } from '../transitions/table.js';
import { ClipStream } from './clip-stream.js';

export class SegmentClips {
  // tracks: Map pool item → track (decodableClips).
  constructor(tracks) {
    this.tracks = tracks;
    this.streams = new Map();
  }

  // → Map pool item → VideoFrame: what each clip the frame at t may draw shows. The frames belong
  // to this object; they stay valid until the next call.
  async framesAt(t) {
    const frames = new Map();
    const needed = clipsNeededAt(t, LONGEST_TRANSITION, exportClipPosition);
    for (const [item, stream] of this.streams) {
      if (needed.has(item)) continue;
      stream.close();
      this.streams.delete(item);
    }
    for (const [item, position] of needed) {
      const track = this.tracks.get(item);
      if (!track) continue;
      if (!this.streams.has(item)) this.streams.set(item, new ClipStream(track));
      frames.set(item, await this.streams.get(item).frameAt(position));
    }
    return frames;
  }

  close() {
    for (const stream of this.streams.values()) stream.close();
    this.streams.clear();
  }
}
