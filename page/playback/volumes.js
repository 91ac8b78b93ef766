// The two volumes: the voice as it goes into the video, and the speakers while working.
import { $, num, on } from '../core/dom.js';
import { clamp } from '../core/numbers.js';
import { S } from '../core/state.js';
import { lsGet, lsSet } from '../core/storage.js';

const GLIDE_SECONDS = 0.02;

const VOLUMES = [
  { id: 'voiceVol', label: 'voiceVolLbl', key: 'sonavela.voiceVol', max: 250, gain: 'voiceGain' },
  { id: 'monVol', label: 'monVolLbl', key: 'sonavela.monVol', max: 100, gain: 'monGain' },
];

export function applyVolumes() {
  for (const { id, label, max, gain } of VOLUMES) {
    const percent = clamp(num(id, 100), 0, max);
    if ($(label)) $(label).textContent = `${percent}%`;
    S[gain]?.gain.setTargetAtTime(percent / 100, S.actx.currentTime, GLIDE_SECONDS);
  }
}

// Restores the stored volumes and keeps storing them as the sliders move.
export function initVolumes() {
  for (const { id, key } of VOLUMES) {
    const stored = lsGet(key);
    const slider = $(id);
    if (slider && stored) slider.value = stored;
    on(id, 'input', (e) => {
      lsSet(key, e.target.value);
      applyVolumes();
    });
  }
  applyVolumes();
}
