// Loads one voiceover: decode, envelope and speech runs, with the status lines of step 1.
import { $ } from '../core/dom.js';
import { fmtBytes, fmtTime } from '../core/format.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { stopPreview } from '../playback/play.js';
import { updateScrubMax } from '../playback/preview.js';
import { seekPreview } from '../playback/seek.js';
import { renderShotList } from '../shots/shot-list.js';
import { edForgetHistory } from '../studio/undo-stacks.js';
import { analyze } from './analyze.js';
import { renderCapList } from './caption-list.js';
import { decodeVoice } from './decode.js';
import { envelope } from './envelope.js';
import { drawWave } from './wave.js';

const RENDERING = 'A render is running. Wait for it to finish before changing the voiceover.';
const READ_FAILED = 'Could not read that file from disk. Try copying it to your Desktop and choosing it again.';
const readingText = (file) => `Reading “${file.name}” (${fmtBytes(file.size)})… long files can take up to a minute.`;
const decodeFailedText = (file) =>
  `The browser could not decode “${file.name}”. Save or export the voiceover as MP3 or WAV and try again.`;
const loadedText = (file, duration) =>
  `Loaded “${file.name}” — ${fmtTime(duration)} long. Next: press “Make video — one click” in step 7 (or “Transcribe voiceover” in step 2 to do it step by step).`;

// Counts loads, so a load overtaken by a newer one drops its results instead of mixing them
// into the newer file's state.
let latestLoad = 0;

function useFile(file) {
  stopPreview();
  S.audioFile = file;
  if (S.audioURL) URL.revokeObjectURL(S.audioURL);
  S.audioURL = URL.createObjectURL(file);
  const player = $('audioEl');
  if (player) player.src = S.audioURL;
}

function forgetVoice() {
  S.env = null;
  S.runs = [];
  S.duration = 0;
  S.pcm = null;
  S.transcript = null;
  S.transcriptKey = '';
  S.chapters = null;
  S.captions = [];
  edForgetHistory();
  renderCapList();
  setStatus('alignStatus', '');
  // The last file's speech summary and waveform would describe a voiceover that is gone.
  setStatus('vadStats', '');
  drawWave();
}

export async function loadAudio(file) {
  if (!file) return;
  if (S.rendering) {
    setStatus('audioInfo', RENDERING, 'warn');
    return;
  }
  const load = ++latestLoad;
  const overtaken = () => load !== latestLoad;
  useFile(file);
  setStatus('audioInfo', readingText(file));
  forgetVoice();

  let bytes;
  try {
    bytes = await file.arrayBuffer();
  } catch {
    if (!overtaken()) setStatus('audioInfo', READ_FAILED, 'bad');
    return;
  }
  if (overtaken()) return;
  let voice;
  try {
    voice = await decodeVoice(bytes);
  } catch {
    if (!overtaken()) setStatus('audioInfo', decodeFailedText(file), 'bad');
    return;
  }
  if (overtaken()) return;

  S.pcm = voice.pcm;
  S.pcmRate = voice.rate;
  const { env, frameSec } = envelope(voice.pcm, voice.rate);
  S.env = env;
  S.frameSec = frameSec;
  S.duration = voice.duration;
  setStatus('audioInfo', loadedText(file, voice.duration), 'ok');
  S.scenes = [];
  renderShotList();
  analyze();
  updateScrubMax();
  seekPreview(0);
}
