// The user's own pictures and clips, taken into the pool from files on this computer.
import { elementFromBlob } from '../core/media-elements.js';
import { finishItem } from './pool.js';

// A file of any other type is refused with a message naming it.
export async function addLocalFile(file) {
  const kind = file.type.startsWith('image/') ? 'image' : file.type.startsWith('video/') ? 'video' : '';
  if (!kind) throw new Error(`“${file.name}” is not a picture or a video.`);
  let el;
  try {
    el = await elementFromBlob(file, kind);
  } catch (error) {
    throw new Error(`“${file.name}” could not be opened (${error.message}).`);
  }
  return finishItem({
    kind,
    el,
    term: 'my file',
    source: 'local',
    route: 'your file',
    label: file.name,
    thumb: kind === 'image' ? el._blobUrl : '',
    dur: kind === 'video' && Number.isFinite(el.duration) ? el.duration : 0,
  });
}
