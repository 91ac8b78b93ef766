// The context the project's fields read the page through (see fields.js), and the media hashes
// the page has found so far, kept with the objects they belong to.
import { readControl, writeControl } from '../core/control-values.js';
import { ED, S } from '../core/state.js';
import { restoreShape } from '../studio/history.js';
import { PROJECT_SETTINGS } from '../studio/kept-settings.js';

export const mediaHashes = new WeakMap();

// Every piece of media the project holds; the store keeps each once, under its hash.
export const projectMedia = () =>
  [S.audioFile, ...S.pool, S.presenter.img, S.presenter.cut, ...S.music.files.map((f) => f.blob)].filter(Boolean);

// The shape goes back through the Studio's own path: the frame is sized again for it.
function writeSetting(id, value) {
  if (id === 'aspect') restoreShape(value);
  else writeControl(id, value);
}

export function pageContext(hooks = {}) {
  return {
    S,
    ED,
    settingIds: PROJECT_SETTINGS,
    controls: { read: readControl, write: writeSetting },
    media: { hashOf: (thing) => mediaHashes.get(thing) ?? '' },
    ...hooks,
  };
}
