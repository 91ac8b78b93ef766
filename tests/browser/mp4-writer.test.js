// Chromium's own encoders feed the MP4 writer in a page; the file must play, decode and seek in ffmpeg.
import { after, before, describe, test } from 'node:test';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { assertPlayable, playersMissing } from '../../page/export/test-support/player-checks.js';
import { launchChromium } from './support/chromium.js';

const EXPORT_DIR = join(import.meta.dirname, '..', '..', 'page', 'export');
const SIZE = { width: 320, height: 240 };
const FPS = 30;
const SECONDS = 3;

// The writer's modules as plain ES modules, next to an empty page.
function serveWriter() {
  const server = createServer(async (req, res) => {
    const name = /^\/export\/([\w-]+\.js)$/.exec(req.url)?.[1];
    if (req.url === '/') {
      res.writeHead(200, { 'content-type': 'text/html' }).end('<!doctype html><title>mp4 writer</title>');
    } else if (name && existsSync(join(EXPORT_DIR, name))) {
      res.writeHead(200, { 'content-type': 'text/javascript' }).end(await readFile(join(EXPORT_DIR, name)));
    } else {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Runs in the page: draws and encodes SECONDS of moving frames and a tone, writes the MP4.
async function encodeInPage({ videoCodec, writerCodec, width, height, fps, seconds }) {
  const { TavilMP4 } = await import('/export/mp4-writer.js');
  const mp4 = new TavilMP4({ video: { codec: writerCodec, width, height }, audio: { codec: 'opus', sampleRate: 48000, channels: 2 } });
  let failure = null;
  const delivered = { videoChunks: 0, audioChunks: 0, audioMicros: 0 };

  const video = new VideoEncoder({
    output: (chunk, meta) => { delivered.videoChunks++; mp4.addVideo(chunk, meta); },
    error: (e) => { failure = e; },
  });
  video.configure({
    codec: videoCodec, width, height, bitrate: 800_000, framerate: fps, latencyMode: 'quality',
    ...(writerCodec === 'avc' ? { avc: { format: 'avc' } } : {}),
  });
  const canvas = new OffscreenCanvas(width, height);
  const g = canvas.getContext('2d');
  for (let i = 0; i < fps * seconds; i++) {
    g.fillStyle = `hsl(${(i * 9) % 360} 70% 45%)`;
    g.fillRect(0, 0, width, height);
    g.fillStyle = '#fff';
    g.fillRect((i * 6) % width, height / 3, 48, 48);
    g.font = '40px sans-serif';
    g.fillText(String(i), 12, height - 16);
    const frame = new VideoFrame(canvas, { timestamp: Math.round((i * 1e6) / fps), duration: Math.round(1e6 / fps) });
    video.encode(frame, { keyFrame: i % fps === 0 });
    frame.close();
    while (video.encodeQueueSize > 6) await new Promise((r) => setTimeout(r, 5));
  }
  await video.flush();

  const audio = new AudioEncoder({
    output: (chunk, meta) => { delivered.audioChunks++; delivered.audioMicros += chunk.duration; mp4.addAudio(chunk, meta); },
    error: (e) => { failure = e; },
  });
  audio.configure({ codec: 'opus', sampleRate: 48000, numberOfChannels: 2, bitrate: 128000 });
  const block = 960;
  for (let at = 0; at < 48000 * seconds; at += block) {
    const data = new Float32Array(block * 2);
    for (let k = 0; k < block; k++) data[k] = data[block + k] = 0.3 * Math.sin((2 * Math.PI * 440 * (at + k)) / 48000);
    audio.encode(new AudioData({
      format: 'f32-planar', sampleRate: 48000, numberOfFrames: block, numberOfChannels: 2, timestamp: Math.round((at * 1e6) / 48000), data,
    }));
  }
  await audio.flush();
  if (failure) throw failure;

  const bytes = new Uint8Array(await mp4.finish(Blob).arrayBuffer());
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return { base64: btoa(text), ...delivered };
}

describe('MP4 writer fed by WebCodecs in Chromium', { skip: playersMissing() }, () => {
  let server;
  let browser;
  let page;
  let dir;
  before(async () => {
    server = await serveWriter();
    browser = await launchChromium();
    page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    dir = await mkdtemp(join(tmpdir(), 'mp4-writer-browser-'));
  });
  after(async () => {
    await browser?.close();
    server?.close();
    if (dir) await rm(dir, { recursive: true, force: true });
  });

  const cases = [
    { name: 'H.264 + Opus', videoCodec: 'avc1.42001f', writerCodec: 'avc', probed: 'h264' },
    { name: 'VP9 + Opus', videoCodec: 'vp09.00.41.08', writerCodec: 'vp9', probed: 'vp9' },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const made = await page.evaluate(encodeInPage, { ...c, ...SIZE, fps: FPS, seconds: SECONDS });
      const file = join(dir, `${c.writerCodec}.mp4`);
      await writeFile(file, Buffer.from(made.base64, 'base64'));
      await assertPlayable(file, {
        video: { codec: c.probed, ...SIZE, frames: FPS * SECONDS, duration: SECONDS },
        audio: { codec: 'opus', sampleRate: 48000, channels: 2, packets: made.audioChunks, duration: made.audioMicros / 1e6 },
      });
    });
  }
});
