// Preview playback: the voiceover plays and the picture follows its clock.
import { $ } from '../core/dom.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { syncMedia } from '../render/sync-media.js';
import { drawWave } from '../voice/wave.js';
import { ensureAudioGraph } from './audio-graph.js';
import { chosenFps } from './output-settings.js';
import { pausePoolVideos } from './pool-videos.js';
import { redrawPreview } from './preview.js';

const NO_VOICE = 'Choose a voiceover in step 1 to play the preview.';
const BLOCKED = 'The browser blocked playback. Click “Play preview” again.';
// Pressing play this close to the end starts again from the beginning.
const END_MARGIN = 0.2;

function setPlayLabel(text) {
  const button = $('playBtn');
  if (button) button.textContent = text;
}

function previewTick() {
  const audio = $('audioEl');
  S.scrubT = audio.currentTime;
  syncMedia(S.scrubT, true);
  redrawPreview();
  if (audio.ended || audio.paused) stopPreview();
}

export async function startPreview() {
  if (S.rendering || S.playing) return;
  const audio = $('audioEl');
  if (!S.audioURL || !S.duration || !audio) {
    setStatus('renderStatus', NO_VOICE, 'warn');
    return;
  }
  try {
    await ensureAudioGraph().resume();
  } catch {
    // The element still plays without the graph.
  }
  if (S.scrubT >= S.duration - END_MARGIN) S.scrubT = 0;
  audio.currentTime = S.scrubT;
  try {
    await audio.play();
  } catch {
    setStatus('renderStatus', BLOCKED, 'warn');
    return;
  }
  // A second press while the first was still starting found the preview not yet playing.
  clearInterval(S.previewTimer);
  S.playing = true;
  setPlayLabel('Pause preview');
  S.previewTimer = setInterval(previewTick, 1000 / chosenFps());
}

export function stopPreview() {
  if (!S.playing) return;
  S.playing = false;
  clearInterval(S.previewTimer);
  S.previewTimer = null;
  if (!S.rendering) $('audioEl')?.pause();
  pausePoolVideos();
  setPlayLabel('Play preview');
  drawWave();
}

export function togglePreview() {
  if (S.playing) stopPreview();
  else startPreview();
}
