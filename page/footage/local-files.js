// The user's own pictures and clips, taken into the pool from files on this computer.
import { makeImage, makeVideo } from '../core/media-elements.js';
import { finishItem } from './pool.js';

// A file of any other type is refused with a message naming it.
export async function addLocalFile(file) {
  const kind = file.type.startsWith('image/') ? 'image' : file.type.startsWith('video/') ? 'video' : '';
  if (!kind) throw new Error(`“${file.name}” is not a picture or a video.`);
  const url = URL.createObjectURL(file);
  let el;
  try {
    el = kind === 'image' ? await makeImage(url, false) : await makeVideo(url, false);
  } catch (error) {
    URL.revokeObjectURL(url);
    throw new Error(`“${file.name}” could not be opened (${error.message}).`);
  }
  // The element owns the address from here: discarding it revokes it.
  el._blobUrl = url;
  return finishItem({
    kind,
    el,
    term: 'my file',
    source: 'local',
    route: 'your file',
    label: file.name,
    thumb: kind === 'image' ? url : '',
    dur: kind === 'video' && Number.isFinite(el.duration) ? el.duration : 0,
  });
}
