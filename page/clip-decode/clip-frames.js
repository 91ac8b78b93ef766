// The clip pictures of one export segment: a decoder per clip, fed as the segment's frames go on
// in time order, each decoded frame made into RGB pixels once. A clip no longer needed is closed;
// one needed again starts from a key frame.
import { exportClipPosition } from '../export/clip-positions.js';
import { clipsNeededAt } from '../render/needed-clips.js';
import { LONGEST_TRANSITION } from '../transitions/table.js';
import { ClipStream } from './clip-stream.js';
import { FramePicture } from './frame-picture.js';

export class SegmentClips {
  // tracks: Map pool item → track (decodableClips).
  constructor(tracks) {
    this.tracks = tracks;
    this.streams = new Map();
  }

  // → Map pool item → canvas: what each clip the frame at t may draw shows. The canvases belong
  // to this object; they hold their pictures until the next call.
  async picturesAt(t) {
    const pictures = new Map();
    const needed = clipsNeededAt(t, LONGEST_TRANSITION, exportClipPosition);
    for (const [item, clip] of this.streams) {
      if (needed.has(item)) continue;
      clip.stream.close();
      this.streams.delete(item);
    }
    for (const [item, position] of needed) {
      const track = this.tracks.get(item);
      if (!track) continue;
      if (!this.streams.has(item)) this.streams.set(item, { stream: new ClipStream(track), picture: new FramePicture() });
      const { stream, picture } = this.streams.get(item);
      pictures.set(item, await picture.of(await stream.frameAt(position)));
    }
    return pictures;
  }

  close() {
    for (const { stream } of this.streams.values()) stream.close();
    this.streams.clear();
  }
}
