// A decoded frame made into RGB pixels on a canvas of its own size. Without a graphics card,
// drawing a VideoFrame onto a canvas converts its colours in a slow general path on every draw;
// copying the frame out as RGBA does the same conversion several times faster, and the canvas
// then draws as cheaply as any picture. Converted once per frame however often it is drawn.
export class FramePicture {
  constructor() {
    this.canvas = document.createElement('canvas');
    this.ctx = this.canvas.getContext('2d');
    this.pixels = null;
    this.showing = null;
  }

  // → the canvas showing `frame`; valid until the next call.
  async of(frame) {
    if (this.showing === frame) return this.canvas;
    const { width, height } = frame.visibleRect;
    if (this.canvas.width !== width || this.canvas.height !== height) Object.assign(this.canvas, { width, height });
    if (this.pixels?.length !== width * height * 4) this.pixels = new Uint8ClampedArray(width * height * 4);
    await frame.copyTo(this.pixels, { format: 'RGBA' });
    this.ctx.putImageData(new ImageData(this.pixels, width, height), 0, 0);
    this.showing = frame;
    return this.canvas;
  }
}
