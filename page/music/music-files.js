// The chosen music files: each is decoded once, at the export's sample rate, when it is added; a
// file that does not decode is refused with a message and the list stays as it was.
import { S } from '../core/state.js';
import { noteProjectChange } from '../project/changes.js';
import { SOUND_CHANNELS, SOUND_RATE } from '../export/voice-track.js';

export const notMusicText = (name) => `“${name}” could not be read as music. Choose an MP3, M4A, WAV or Ogg file.`;

const listeners = new Set();

// `listener()` runs after every change of the list or the settings.
export function onMusicChange(listener) {
  listeners.add(listener);
}

export function musicChanged() {
  for (const listener of listeners) listener();
  noteProjectChange();
}

async function decodeMusic(blob) {
  const bytes = await blob.arrayBuffer();
  return new OfflineAudioContext(SOUND_CHANNELS, 1, SOUND_RATE).decodeAudioData(bytes);
}

// Adds the files in order; → the messages for those refused. The caller announces the change,
// once its message is shown.
export async function addMusicFiles(files) {
  const refused = [];
  for (const file of files) {
    try {
      const buffer = await decodeMusic(file);
      S.music.files.push({ id: S.music.nextId++, name: file.name, seconds: buffer.duration, blob: file, buffer });
    } catch {
      refused.push(notMusicText(file.name));
    }
  }
  return refused;
}

export function removeMusicFile(id) {
  S.music.files = S.music.files.filter((file) => file.id !== id);
  musicChanged();
}

// Files taken back from a project come without their decoded sound: it is made again here.
// → the messages for those that no longer decode (they leave the list).
export async function decodeRestoredMusic() {
  const refused = [];
  for (const file of S.music.files.filter((f) => !f.buffer)) {
    try {
      file.buffer = await decodeMusic(file.blob);
      file.seconds = file.buffer.duration;
    } catch {
      refused.push(notMusicText(file.name));
      S.music.files = S.music.files.filter((f) => f !== file);
    }
  }
  musicChanged();
  return refused;
}
