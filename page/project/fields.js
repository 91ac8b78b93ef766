// The one description of a project: an entry per field, saying how to take it from the page's
// state and how to put it back. A new field joins the saved project by adding its entry here.
//
// Entries work on a context `c`: { S, ED, settingIds, controls: { read(id), write(id, value) },
// media: { hashOf(thing) }, and the hooks that bring media back: putVoice, putPool, putPresenter,
// putMusic }.
// `put` may answer a promise; entries are put back in this order, so the voiceover (which resets
// the captions and scenes) comes first and the pool (which unties scenes) before the scenes.
// `keeper` makes a cache of the field's text, for the fields that grow with the length of the video.
import { musicToPlain } from '../music/music-state.js';
import { captionTextKeeper } from '../studio/caption-text.js';
import { layerData } from '../studio/layer-place.js';
import { sceneTextKeeper } from '../studio/snapshot.js';
import { blockTextKeeper } from './block-text.js';

// Raised when the description's form changes in a way older pages could not read.
export const SCHEMA = 1;

// What a pool item keeps besides its media; stock items also keep where they came from.
const POOL_KEYS = [
  'id', 'kind', 'source', 'route', 'label', 'term', 'dur', 'prompt', 'seed', 'style', 'pexelsId', 'pageUrl',
  'fileUrl', 'sceneI',
];

function poolItemData(item, hashOf) {
  const out = { hash: hashOf(item) };
  for (const key of POOL_KEYS) if (item[key] !== undefined) out[key] = item[key];
  return out;
}

// The pool's text, each item's part made again only when one of its kept values changed.
function poolTextKeeper() {
  const kept = new WeakMap();
  const itemText = (item, hashOf) => {
    const values = [hashOf(item), ...POOL_KEYS.map((key) => item[key])];
    const last = kept.get(item);
    if (last && last.values.every((v, i) => v === values[i])) return last.text;
    const text = JSON.stringify(poolItemData(item, hashOf));
    kept.set(item, { values, text });
    return text;
  };
  return {
    textOf: ({ items, nextId, hashOf }) =>
      `{"items":[${items.map((item) => itemText(item, hashOf)).join(',')}],"nextId":${JSON.stringify(nextId)}}`,
  };
}

function voiceData(c) {
  const file = c.S.audioFile;
  if (!file) return null;
  return { name: file.name, type: file.type, hash: c.media.hashOf(file) };
}

function presenterData(c) {
  const p = c.S.presenter;
  if (!p.img) return null;
  return { name: p.name, photo: c.media.hashOf(p.img), cut: p.cut ? c.media.hashOf(p.cut) : '' };
}

// The music's files are stored as media; their decoded sound is made again when the project opens.
function musicData(c) {
  const { files, settings } = musicToPlain(c.S.music);
  return {
    files: files.map(({ name, seconds, blob }) => ({ name, seconds, type: blob.type, hash: c.media.hashOf(blob) })),
    settings,
  };
}

export const PROJECT_FIELDS = [
  { key: 'voice', take: voiceData, put: (c, v) => c.putVoice(v) },
  // No transcript is kept as an empty list.
  {
    key: 'transcript',
    keeper: () => blockTextKeeper(captionTextKeeper),
    take: (c) => c.S.transcript ?? [],
    put: (c, v) => { c.S.transcript = v.length ? v : null; },
  },
  { key: 'transcriptKey', take: (c) => c.S.transcriptKey, put: (c, v) => { c.S.transcriptKey = v; } },
  {
    key: 'captions',
    keeper: () => blockTextKeeper(captionTextKeeper),
    take: (c) => c.S.captions,
    put: (c, v) => { c.S.captions = v; },
  },
  {
    key: 'pool',
    keeper: poolTextKeeper,
    take: (c) => ({ items: c.S.pool, nextId: c.S.nextId, hashOf: c.media.hashOf }),
    put: (c, v) => c.putPool(v),
  },
  {
    key: 'scenes',
    keeper: sceneTextKeeper,
    take: (c) => c.S.scenes,
    put: (c, v) => { c.S.scenes = v.map((s, i) => ({ ...s, i })); },
  },
  { key: 'presenter', take: presenterData, put: (c, v) => c.putPresenter(v) },
  { key: 'music', take: musicData, put: (c, v) => c.putMusic(v) },
  {
    key: 'layers',
    take: (c) => ({ list: c.ED.layers.map(layerData), nextId: c.ED.nextId, capOff: c.ED.capOff }),
    put: (c, v) => {
      c.ED.layers = v.list;
      c.ED.nextId = v.nextId;
      c.ED.capOff = v.capOff;
    },
  },
  {
    key: 'settings',
    take: (c) => c.settingIds.map((id) => [id, c.controls.read(id)]),
    put: (c, v) => {
      for (const [id, value] of v) c.controls.write(id, value);
    },
  },
  { key: 'marks', take: (c) => ({ ...c.S.colorOverride }), put: (c, v) => { c.S.colorOverride = { ...v }; } },
  { key: 'playhead', take: (c) => c.S.scrubT || 0, put: (c, v) => { c.S.scrubT = v; } },
];
