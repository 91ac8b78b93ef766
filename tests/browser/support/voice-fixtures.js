// Voiceovers made for the tests at run time: spoken by espeak-ng, reshaped by sox.
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const SENTENCES = ['Hello there.', 'This is a short voiceover, made for the tests.', 'It has three sentences.'];

// Clear pauses between the sentences, longer than the default pause gap.
const SSML = `<speak>${SENTENCES.join('<break time="600ms"/> ')}</speak>`;

const run = (tool, args) => execFileSync(tool, args, { stdio: ['ignore', 'pipe', 'pipe'] }).toString();

// Returns { dir, seconds(name), remove }. Files: speech.wav (the sentences, 22.05 kHz mono), long.wav (the
// speech five times), mono48.wav, stereo48.wav (left the speech at 48 kHz, right silent),
// silent.wav (2.5 s of digital silence) and notes.mp3 (not audio at all).
export async function makeVoiceFixtures() {
  const dir = await mkdtemp(join(tmpdir(), 'sonavela-voice-'));
  const at = (name) => join(dir, name);
  run('espeak-ng', ['-m', '-w', at('speech.wav'), SSML]);
  run('sox', [at('speech.wav'), at('long.wav'), 'repeat', '4']);
  run('sox', [at('speech.wav'), at('mono48.wav'), 'rate', '48000']);
  run('sox', ['-D', at('mono48.wav'), at('stereo48.wav'), 'remix', '1', '0']);
  run('sox', ['-n', '-r', '16000', '-c', '1', at('silent.wav'), 'trim', '0', '2.5']);
  await writeFile(at('notes.mp3'), 'These are my notes for the video, not a recording.\n'.repeat(40));
  return {
    dir,
    seconds: (name) => Number(run('soxi', ['-D', at(name)])),
    remove: () => rm(dir, { recursive: true, force: true }),
  };
}
