// A clip decoded for one segment, with a stand-in decoder that hands frames back in presentation
// order after holding a few (as decoders of B-frame streams do): which frame each play position
// gets, where decoding restarts, and that every frame is closed once replaced.
import assert from 'node:assert/strict';
import { afterEach, beforeEach, describe, test } from 'node:test';
import { ClipStream } from './clip-stream.js';

// 25 fps in 1/12800 s units; two groups of 25 frames, each I P B B P B B … in decode order.
const SCALE = 12800;
const TICK = 512;
const GROUP = 25;
function groupOrder(first) {
  const shown = [first];
  for (let k = first + 1; k < first + GROUP; k += 3) shown.push(...[k + 2, k, k + 1].filter((n) => n < first + GROUP));
  return shown;
}
const shownFrames = [...groupOrder(0), ...groupOrder(GROUP)];
const track = {
  config: { codec: 'avc1.64001F' },
  timescale: SCALE,
  file: new Blob([new Uint8Array(shownFrames.length)]),
  samples: shownFrames.map((frame, i) => ({ pts: frame * TICK, duration: TICK, offset: i, size: 1, key: i % GROUP === 0 })),
};
const micros = (frame) => Math.round((frame * TICK * 1e6) / SCALE);

// The stand-in decoder: keeps HELD frames back until flushed, like a reordering decoder.
const HELD = 2;
let world;
class FakeDecoder extends EventTarget {
  constructor({ output }) {
    super();
    this.output = output;
    this.held = [];
    this.queue = [];
    this.state = 'unconfigured';
    world.decoders += 1;
  }

  get decodeQueueSize() { return this.queue.length; }

  configure() { this.state = 'configured'; }

  decode(chunk) {
    assert.equal(this.state, 'configured');
    if (!this.fedSince) assert.equal(chunk.type, 'key', 'decoding starts at a key frame');
    this.fedSince = true;
    world.fed.push(chunk.timestamp);
    this.queue.push(chunk);
    setTimeout(() => this.work(), 0);
  }

  work() {
    const chunk = this.queue.shift();
    if (!chunk || this.state !== 'configured') return;
    this.held.push(chunk.timestamp);
    this.held.sort((a, b) => a - b);
    this.dispatchEvent(new Event('dequeue'));
    if (this.held.length > HELD) this.emit(this.held.shift());
  }

  emit(timestamp) {
    world.open += 1;
    world.most = Math.max(world.most, world.open);
    let closed = false;
    this.output({ timestamp, close: () => { if (!closed) world.open -= 1; closed = true; } });
  }

  async flush() {
    while (this.queue.length) this.work();
    while (this.held.length) this.emit(this.held.shift());
    this.fedSince = false;
  }

  reset() {
    this.queue = [];
    this.held = [];
    this.fedSince = false;
    this.state = 'unconfigured';
    world.resets += 1;
  }

  close() { this.state = 'closed'; }
}

beforeEach(() => {
  world = { fed: [], open: 0, most: 0, decoders: 0, resets: 0 };
  globalThis.VideoDecoder = FakeDecoder;
  globalThis.EncodedVideoChunk = class { constructor(init) { Object.assign(this, init); } };
});
afterEach(() => {
  delete globalThis.VideoDecoder;
  delete globalThis.EncodedVideoChunk;
});

// The frame numbers `stream` gives for play positions in seconds.
async function framesFor(stream, positions) {
  const got = [];
  for (const seconds of positions) got.push((await stream.frameAt(seconds)).timestamp);
  return got.map((us) => Math.round(us / micros(1)));
}

describe('a clip decoded for one segment', () => {
  test('frames asked in order at 30 fps: each the latest frame at or before its time, from one decoder, frames closed as replaced', async () => {
    const stream = new ClipStream(track);
    const positions = Array.from({ length: 59 }, (_, i) => i / 30);
    const want = positions.map((s) => Math.floor(s * 25 + 1e-6));
    assert.deepEqual(await framesFor(stream, positions), want);
    assert.equal(world.resets, 0);
    assert.ok(world.most <= HELD + 6, `at most ${world.most} frames open at once`);
    stream.close();
    assert.equal(world.open, 0, 'every frame closed');
  });

  test('a segment starting mid-clip decodes from the key frame before its first frame, not from the start', async () => {
    const stream = new ClipStream(track);
    assert.deepEqual(await framesFor(stream, [1.5, 1.54]), [37, 38]);
    assert.equal(world.fed[0], micros(GROUP), 'first sample fed is the second key frame');
    stream.close();
    assert.equal(world.open, 0);
  });

  test('looping back restarts from the key frame before the new position', async () => {
    const stream = new ClipStream(track);
    assert.deepEqual(await framesFor(stream, [1.8, 1.9, 0.1, 0.14]), [45, 47, 2, 3]);
    assert.equal(world.resets, 1);
    assert.equal(world.fed.filter((us) => us === 0).length, 1, 'frame 0 fed once, after the loop');
    stream.close();
    assert.equal(world.open, 0);
  });

  test('a jump ahead past a key frame not yet fed starts there instead of decoding everything between', async () => {
    const stream = new ClipStream(track);
    assert.deepEqual(await framesFor(stream, [0, 1.2]), [0, 30]);
    assert.ok(world.fed.length < 20, `${world.fed.length} samples fed`);
    stream.close();
  });

  test('the last frame comes out by flushing, and positions past it keep it', async () => {
    const stream = new ClipStream(track);
    assert.deepEqual(await framesFor(stream, [1.95, 1.99, 3]), [48, 49, 49]);
    stream.close();
    assert.equal(world.open, 0);
  });

  test('the same position twice gives the same frame without feeding more', async () => {
    const stream = new ClipStream(track);
    await stream.frameAt(0.5);
    const fed = world.fed.length;
    assert.deepEqual(await framesFor(stream, [0.5, 0.5]), [12, 12]);
    assert.equal(world.fed.length, fed);
    stream.close();
  });
});
