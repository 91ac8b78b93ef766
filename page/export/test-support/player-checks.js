// Checks a written MP4 with ffprobe and ffmpeg: streams, full decode, seeking.
import assert from 'node:assert/strict';
import { execFile, spawnSync } from 'node:child_process';
import { promisify } from 'node:util';

const run = promisify(execFile);

// The reason to skip the player checks, or false. On CI (CI set, and not "false" or "0") a missing player is an
// error instead: a green run that skipped them would prove nothing about the files we write.
export function playersMissing(env = process.env) {
  const found = (tool) => !spawnSync(tool, ['-version'], { env }).error;
  if (found('ffmpeg') && found('ffprobe')) return false;
  const reason = 'ffmpeg or ffprobe is not installed';
  if (env.CI && !['false', '0'].includes(env.CI)) throw new Error(`${reason}, and CI must run the player checks (scripts/install-deps.sh installs them)`);
  return reason;
}

export const ffmpeg = (args) => run('ffmpeg', ['-nostdin', '-v', 'error', ...args], { maxBuffer: 64 * 1024 * 1024 });

async function streams(file) {
  const { stdout } = await run('ffprobe', ['-v', 'error', '-count_frames', '-count_packets', '-show_entries',
    'stream=codec_type,codec_name,nb_read_frames,nb_read_packets,duration,width,height,sample_rate,channels', '-of', 'json', file]);
  return JSON.parse(stdout).streams;
}

// expected: {video: {codec, width, height, frames, duration}, audio: {codec, sampleRate, channels, packets, duration}},
// durations in seconds; either part may be left out.
export async function assertPlayable(file, expected) {
  const found = await streams(file);
  assert.deepEqual(found.map((s) => s.codec_type), ['video', 'audio'].filter((kind) => expected[kind]));
  const video = found.find((s) => s.codec_type === 'video');
  const audio = found.find((s) => s.codec_type === 'audio');
  if (expected.video) {
    const e = expected.video;
    assert.deepEqual([video.codec_name, video.width, video.height, Number(video.nb_read_frames)], [e.codec, e.width, e.height, e.frames]);
    assert.ok(Math.abs(Number(video.duration) - e.duration) < 0.05, `video lasts ${video.duration} s, expected ${e.duration}`);
  }
  if (expected.audio) {
    const e = expected.audio;
    assert.deepEqual([audio.codec_name, Number(audio.sample_rate), audio.channels, Number(audio.nb_read_packets)],
      [e.codec, e.sampleRate, e.channels, e.packets]);
    assert.ok(Math.abs(Number(audio.duration) - e.duration) < 0.05, `audio lasts ${audio.duration} s, expected ${e.duration}`);
  }

  const decoded = await ffmpeg(['-i', file, '-f', 'null', '-']);
  assert.equal(decoded.stderr, '', 'a full decode reports nothing');

  if (expected.video) {
    // Accurate seek to the middle: about the second half of the frames follows, cleanly decoded.
    const middle = expected.video.duration / 2;
    const seeked = await ffmpeg(['-ss', String(middle), '-i', file, '-map', '0:v', '-f', 'framecrc', '-']);
    assert.equal(seeked.stderr, '', 'decoding after the seek reports nothing');
    const frames = seeked.stdout.split('\n').filter((line) => /^0,/.test(line)).length;
    const half = expected.video.frames / 2;
    assert.ok(Math.abs(frames - half) <= 3, `${frames} frames after seeking to ${middle} s, expected about ${half}`);
  }
}
