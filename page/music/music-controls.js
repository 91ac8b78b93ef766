// The music's controls in step 1: the file choice (button or drop), the list, and the settings,
// which the Studio's Audio panel drives through the same controls.
import { readControl, writeControl } from '../core/control-values.js';
import { $, on } from '../core/dom.js';
import { wireFilesPick } from '../core/drop.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { lsGet, lsSet } from '../core/storage.js';
import { restartLiveMusic, wireLiveMusic } from './live-music.js';
import { addMusicFiles, decodeRestoredMusic, musicChanged, onMusicChange } from './music-files.js';
import { musicListItems } from './music-list.js';
import { cleanSettings, musicFromPlain } from './music-state.js';

const STORE_KEY = 'sonavela.music';
const STATUS = 'musicStatus';
const addedText = (count) => `${count} music file${count === 1 ? '' : 's'} ready.`;

// Each setting and the control that holds it.
const CONTROLS = { volume: 'musicVol', duck: 'musicDuck', duckDb: 'musicDuckDb', fadeIn: 'musicFadeIn', fadeOut: 'musicFadeOut' };

function readControls() {
  const raw = {};
  for (const [key, id] of Object.entries(CONTROLS)) {
    const value = readControl(id);
    if (value !== null) raw[key] = value;
  }
  return cleanSettings(raw);
}

// Shows the state's settings in the controls.
export function showMusicSettings() {
  for (const [key, id] of Object.entries(CONTROLS)) writeControl(id, S.music.settings[key]);
  const label = $('musicVolLbl');
  if (label) label.textContent = `${S.music.settings.volume}%`;
}

function settingsMoved() {
  S.music.settings = readControls();
  lsSet(STORE_KEY, JSON.stringify(S.music.settings));
  showMusicSettings();
  restartLiveMusic();
}

export async function chooseMusic(files) {
  if (!files.length) return;
  setStatus(STATUS, 'Reading the music…');
  const refused = await addMusicFiles(files);
  if (refused.length) setStatus(STATUS, refused.join(' '), 'bad');
  else setStatus(STATUS, addedText(S.music.files.length), 'ok');
  musicChanged();
}

// Puts back the music of a project (plain data from musicToPlain): settings at once, the files as
// they decode. Files that no longer decode are named in the status line.
export async function loadMusic(plain) {
  S.music = musicFromPlain(plain);
  showMusicSettings();
  musicChanged();
  const refused = await decodeRestoredMusic();
  if (refused.length) setStatus(STATUS, refused.join(' '), 'bad');
}

function showList() {
  $('musicList')?.replaceChildren(...musicListItems());
}

function restoreSettings() {
  try {
    S.music.settings = cleanSettings(JSON.parse(lsGet(STORE_KEY) ?? '{}'));
  } catch {
    // Unreadable stored settings leave the defaults.
  }
  showMusicSettings();
}

export function wireMusic() {
  restoreSettings();
  for (const id of Object.values(CONTROLS)) {
    on(id, 'input', settingsMoved);
    on(id, 'change', settingsMoved);
  }
  wireFilesPick('musicInput', 'musicDrop', chooseMusic);
  onMusicChange(showList);
  onMusicChange(restartLiveMusic);
  wireLiveMusic();
  musicChanged();
}
