// The chosen music files as list rows: name, length and a remove button. Step 1 and the Studio's
// Audio panel show the same rows.
import { fmtTime } from '../core/format.js';
import { S } from '../core/state.js';
import { removeMusicFile } from './music-files.js';

export const NO_MUSIC = 'No background music.';

function row(file) {
  const item = document.createElement('li');
  item.className = 'musicRow';
  const name = Object.assign(document.createElement('span'), { className: 'musicName', textContent: file.name });
  const length = Object.assign(document.createElement('span'), { className: 'musicLen', textContent: fmtTime(file.seconds) });
  const remove = Object.assign(document.createElement('button'), { type: 'button', className: 'btn musicRemove', textContent: 'Remove' });
  remove.setAttribute('aria-label', `Remove ${file.name}`);
  remove.addEventListener('click', () => removeMusicFile(file.id));
  item.append(name, length, remove);
  return item;
}

export function musicListItems() {
  if (!S.music.files.length) return [Object.assign(document.createElement('li'), { className: 'musicNone', textContent: NO_MUSIC })];
  return S.music.files.map(row);
}
