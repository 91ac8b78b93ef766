// The fast export's sound pass with background music against the same pass with the voice alone,
// measured side by side in one run: an hour of voice, and an hour of music playing under it,
// ducked under a speech run every few seconds. The music is decoded once before (as when the user
// adds it); each pass decodes the voice and renders the whole sound track offline, as the export
// does. Target: music ≤ 1.5 × voice alone. Passes alternate and the best of each counts.
//   node bench/music-mix.bench.mjs [--minutes 60] [--rounds 2]
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from '../tests/browser/support/chromium.js';
import { startSourcePage } from '../tests/browser/support/source-page.js';
import { benchPage } from './bench-page.mjs';
import { numberOption } from './options.mjs';

const MINUTES = numberOption('minutes', 60);
const ROUNDS = numberOption('rounds', 2);
const seconds = MINUTES * 60;

const dir = await mkdtemp(join(tmpdir(), 'sonavela-music-bench-'));
// A voice-like tone at the export's rate, and music (a chord) at a CD rate, so that it is resampled
// when decoded, as most music is.
execFileSync('sox', ['-n', '-r', '48000', '-c', '1', join(dir, 'voice.wav'), 'synth', String(seconds), 'sine', '220', 'vol', '0.3']);
execFileSync('sox', ['-n', '-r', '44100', '-c', '2', join(dir, 'music.wav'), 'synth', String(seconds), 'sine', '330', 'sine', '495', 'vol', '0.3']);

const site = await startSourcePage({ filesDir: dir });
const browser = await launchChromium();
try {
  const page = await benchPage(browser);
  await page.goto(site.url);
  const got = await page.evaluate(async ({ seconds, ROUNDS }) => {
    const [{ S }, { exportAudio }, { addMusicFiles }] = await Promise.all(
      ['/core/state.js', '/export/voice-track.js', '/music/music-files.js'].map((path) => import(path)));
    const file = async (name) => new File([await (await fetch(`/files/${name}`)).blob()], name);
    S.audioFile = await file('voice.wav');
    S.duration = seconds;
    // A 2.4 s phrase every 3 s.
    S.runs = Array.from({ length: Math.floor(seconds / 3) }, (_, k) => ({ s: k * 3 + 0.3, e: k * 3 + 2.7 }));
    const decodeStarted = performance.now();
    const refused = await addMusicFiles([await file('music.wav')]);
    const decodeMs = performance.now() - decodeStarted;
    const music = S.music.files;
    const pass = async (withMusic) => {
      S.music.files = withMusic ? music : [];
      const started = performance.now();
      const track = await exportAudio(seconds);
      const ms = performance.now() - started;
      if (track.length !== Math.ceil(seconds * 48000)) throw new Error(`track of ${track.length} samples`);
      return ms;
    };
    const best = { voice: Infinity, music: Infinity };
    for (let r = 0; r < ROUNDS; r++) {
      best.voice = Math.min(best.voice, await pass(false));
      best.music = Math.min(best.music, await pass(true));
    }
    return { refused, decodeMs, best, heap: performance.memory?.usedJSHeapSize ?? null };
  }, { seconds, ROUNDS });
  if (got.refused.length) throw new Error(got.refused.join(' '));
  const s = (ms) => `${(ms / 1000).toFixed(1)} s`;
  console.log(`sound pass of ${MINUTES} min, best of ${ROUNDS}:`);
  console.log(`  voice alone          ${s(got.best.voice)}`);
  console.log(`  voice and music      ${s(got.best.music)}`);
  console.log(`  ratio                ${(got.best.music / got.best.voice).toFixed(2)} × (target ≤ 1.5)`);
  console.log(`  music decoded once   ${s(got.decodeMs)}`);
} finally {
  await browser.close();
  await site.stop();
  await rm(dir, { recursive: true, force: true });
}
