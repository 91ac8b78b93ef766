// The Audio panel's background music: the same list, choice and settings as step 1, whose
// controls stay the one place the settings are set.
import { $ } from '../../core/dom.js';
import { wireDropFiles } from '../../core/drop.js';
import { chooseMusic } from '../../music/music-controls.js';
import { musicListItems } from '../../music/music-list.js';
import { el } from '../props-fields.js';
import { checkG, fRangeG } from './bound.js';
import { sub } from './parts.js';

function chooser() {
  const button = el('button', { type: 'button', className: 'edBtn primary', textContent: 'Add music files' });
  button.addEventListener('click', () => $('musicInput')?.click());
  const zone = el('div', { className: 'edMusicDrop' }, [
    button, el('span', { className: 'edNote', textContent: 'MP3, M4A, WAV or Ogg — or drag them here.' }),
  ]);
  wireDropFiles(zone, chooseMusic);
  return zone;
}

const value = (id, fallback) => $(id)?.value ?? fallback;

export const musicView = () => [
  sub('Background music'),
  chooser(),
  el('ul', { className: 'musicList' }, musicListItems()),
  el('p', { className: 'edNote', textContent: $('musicStatus')?.textContent ?? '' }),
  fRangeG('musicVol', 'Music volume', value('musicVol', 25), 0, 100, 5, '%'),
  checkG('musicDuck', 'Lower the music while I speak'),
  fRangeG('musicDuckDb', 'How much', value('musicDuckDb', -12), -40, 0, 1, ' dB'),
  fRangeG('musicFadeIn', 'Fade-in', value('musicFadeIn', 1.5), 0, 10, 0.5, ' s'),
  fRangeG('musicFadeOut', 'Fade-out', value('musicFadeOut', 1.5), 0, 10, 0.5, ' s'),
];
