// Wires the voiceover and caption controls of steps 1 and 2.
import { on } from '../core/dom.js';
import { wireFilePick } from '../core/drop.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { reanalyze } from './analyze.js';
import { exportSrt, onCapListClick } from './caption-list.js';
import { safeAlign } from './captions.js';
import { loadAudio } from './load-audio.js';
import { drawWave } from './wave.js';

function loadChosen(file) {
  loadAudio(file).catch((error) => setStatus('audioInfo', `Could not load the voiceover: ${error.message}`, 'bad'));
}

export function wireVoice() {
  wireFilePick('audioInput', 'audioDrop', loadChosen);
  on('reanalyze', 'click', reanalyze);
  on('maxChars', 'change', () => {
    if (S.transcript) safeAlign(false);
  });
  on('capList', 'click', onCapListClick);
  on('exportSrt', 'click', exportSrt);
  // "Captions (.srt)" in step 7's finished-video box runs exportSrt too, once that box exists.
  // Clicking the waveform seeks the preview once the page has one.
  window.addEventListener('resize', drawWave);
}
