// Background music tests: a 12 s spoken voiceover with long pauses, a 440 Hz tone as the music, a
// file that is not audio, and measuring the tone and the voice in a made video's sound.
import { execFile, execFileSync } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const RATE = 48000;
const SECONDS = 12;
const SSML = '<speak>Hello there.<break time="1500ms"/> Music sits under this voice.<break time="1500ms"/> It ducks while I speak.</speak>';
export const NOT_MUSIC = '“notes.mp3” could not be read as music. Choose an MP3, M4A, WAV or Ogg file.';
// The tone's amplitude at 25 % music volume.
export const FULL_TONE = 0.125;

// voice.wav, tone.wav (20 s, stereo, 44.1 kHz, amplitude 0.5) and notes.mp3 (text).
export async function makeMusicFiles(dir) {
  const at = (name) => join(dir, name);
  execFileSync('espeak-ng', ['-m', '-w', at('spoken.wav'), SSML]);
  // Three seconds of silence first, so the fade-in is heard alone; cut to 12 s.
  execFileSync('sox', [at('spoken.wav'), at('padded.wav'), 'pad', '3', '4']);
  execFileSync('sox', [at('padded.wav'), at('voice.wav'), 'trim', '0', String(SECONDS)]);
  execFileSync('sox', ['-n', '-r', '44100', '-c', '2', at('tone.wav'), 'synth', '20', 'sine', '440', 'vol', '0.5']);
  await writeFile(at('notes.mp3'), 'These are my notes for the video, not a recording.\n'.repeat(40));
}

// The left channel of a video's sound at 48 kHz, optionally through further ffmpeg filters.
export async function decodeSound(file, filter) {
  const filters = ['pan=mono|c0=c0', ...(filter ? [filter] : [])].join(',');
  const { stdout } = await run('ffmpeg', ['-nostdin', '-v', 'error', '-i', file, '-af', filters, '-ar', String(RATE), '-f', 'f32le', '-'], { encoding: 'buffer', maxBuffer: 64 * 1024 * 1024 });
  return new Float32Array(stdout.buffer, stdout.byteOffset, stdout.length / 4);
}

const slice = (samples, [from, to]) => samples.subarray(Math.round(from * RATE), Math.round(to * RATE));

// The 440 Hz component of a stretch (one DFT bin) as [re, im].
function toneBin(samples, span) {
  const part = slice(samples, span);
  let re = 0;
  let im = 0;
  for (let n = 0; n < part.length; n++) {
    const phase = (2 * Math.PI * 440 * n) / RATE;
    re += part[n] * Math.cos(phase);
    im -= part[n] * Math.sin(phase);
  }
  return [re / part.length, im / part.length];
}

// The tone's amplitude in the mix; with `voice` (the same samples of a video without music), what
// the voice alone has at 440 Hz is taken away first.
export function toneLevel(mix, voice, span) {
  const [a, b] = [toneBin(mix, span), voice ? toneBin(voice, span) : [0, 0]];
  return 2 * Math.hypot(a[0] - b[0], a[1] - b[1]);
}

export function rms(samples, spans) {
  let sum = 0;
  let count = 0;
  for (const span of spans) {
    for (const x of slice(samples, span)) sum += x * x;
    count += slice(samples, span).length;
  }
  return Math.sqrt(sum / count);
}

export const dB = (a, b) => 20 * Math.log10(a / b);
export const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;

// Inside each run, clear of the glides; in each pause where the music is back at full.
export function measuredSpans(runs) {
  const speech = runs.filter(({ s, e }) => e - s > 0.5).map(({ s, e }) => [s + 0.15, e - 0.15]);
  const pauses = [];
  let from = 1.7;
  for (const { s, e } of runs) {
    if (s - 0.25 - from >= 0.3) pauses.push([from, s - 0.25]);
    from = e + 0.5;
  }
  if (10.4 - from >= 0.3) pauses.push([from, 10.4]);
  return { speech, pauses };
}

