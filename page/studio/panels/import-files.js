// Importing the user's own pictures and clips from the media picker into the pool.
import { elementFromBlob } from '../../core/media-elements.js';
import { ED, S } from '../../core/state.js';
import { finishItem } from '../../footage/pool.js';
import { updatePoolStatus } from '../../footage/pool-view.js';
import { edBusy, edToast } from '../notes.js';
import { edRefresh } from '../window.js';
import { putInScene } from './actions-add.js';
import { isClipFile } from './file-rules.js';

const FAILED_MS = 3000;
const UNKNOWN_SECONDS = 6;

async function importOne(file) {
  const clip = isClipFile(file);
  const el = await elementFromBlob(file, clip ? 'video' : 'image');
  const seconds = el.duration;
  return finishItem({
    kind: clip ? 'video' : 'image', el, term: 'my file', source: 'local', route: 'your file', label: file.name,
    dur: clip ? (Number.isFinite(seconds) && seconds > 0 ? seconds : UNKNOWN_SECONDS) : 0,
    thumb: clip ? '' : el._blobUrl,
  });
}

// The target scene is the record chosen when the import began, not its index.
export async function edImportFiles(files, redrawMedia) {
  const list = [...(files ?? [])];
  if (!list.length) return;
  const target = Number.isInteger(ED.uploadFor) ? S.scenes[ED.uploadFor] : null;
  edBusy(`Importing ${list.length} file(s)…`);
  const added = [];
  for (const file of list) {
    try {
      added.push(await importOne(file));
    } catch {
      edToast(`Could not open ${file.name}`, FAILED_MS);
    }
  }
  if (added.length && target && S.scenes.includes(target)) {
    putInScene(target, added[0].id);
    edToast(`Scene ${target.i + 1} now uses ${added[0].label}`);
  } else if (added.length) {
    edToast(`${added.length} file(s) imported`);
  }
  ED.uploadFor = null;
  edBusy('');
  updatePoolStatus();
  edRefresh(true);
  if (ED.tab === 'media') redrawMedia?.();
}

// The picker is emptied after each choice, so the same file can be chosen again.
export function mediaFilesChosen(input, redrawMedia) {
  const files = [...(input.files ?? [])];
  input.value = '';
  return edImportFiles(files, redrawMedia);
}
