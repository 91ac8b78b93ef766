// Undo snapshots. A snapshot is three JSON texts: `state` (layers, the caption switch, the kept
// settings, the video shape and the user's caption colour marks), `scenes` and `caps` (the caption
// list). The last two are shared by every snapshot taken while they did not change.
import { captionTextKeeper } from './caption-text.js';
import { layerData } from './layer-place.js';

const SCENE_FIELDS = ['start', 'end', 'itemId', 'tr', 'grade', 'locked', 'text', 'term', 'visual', 'vary', 'repeat'];

// What a scene keeps; the rest of a scene record is made again from these.
export function sceneData(s) {
  return {
    start: s.start,
    end: s.end,
    itemId: s.itemId,
    tr: s.tr ?? null,
    grade: s.grade ?? null,
    locked: Boolean(s.locked),
    text: s.text ?? '',
    term: s.term ?? '',
    visual: s.visual ?? null,
    // The camera variant and the repeated-footage mark change the picture and the shot list.
    vary: s.vary || 0,
    repeat: Boolean(s.repeat),
  };
}

// The scene list as text, made again only when a kept field of a scene changed. The kept fields
// are plain values, so comparing them is exact.
export function sceneTextKeeper() {
  let values = [];
  let text = '';
  const same = (scenes) => values.length === scenes.length * SCENE_FIELDS.length
    && scenes.every((s, i) => SCENE_FIELDS.every((f, k) => s[f] === values[i * SCENE_FIELDS.length + k]));
  return {
    textOf(scenes) {
      if (same(scenes)) return text;
      values = scenes.flatMap((s) => SCENE_FIELDS.map((f) => s[f]));
      text = JSON.stringify(scenes.map(sceneData));
      return text;
    },
  };
}

// What lets snapshots share their scene and caption texts; one per history.
export function snapshotKeepers() {
  return { scenes: sceneTextKeeper(), captions: captionTextKeeper() };
}

// `project`: { layers, capOff, scenes, settings: [[id, value]…], aspect, marks, captions }.
export function takeSnapshot(project, keepers) {
  const state = JSON.stringify({
    L: project.layers.map(layerData),
    capOff: project.capOff,
    g: project.settings,
    aspect: project.aspect,
    marks: project.marks,
  });
  return { state, scenes: keepers.scenes.textOf(project.scenes), caps: keepers.captions.textOf(project.captions) };
}

// The project a snapshot holds, each scene numbered again; `currentCaptions` is reused when the
// snapshot's captions read the same.
export function readSnapshot(snap, keepers, currentCaptions) {
  const { L, capOff, g, aspect, marks } = JSON.parse(snap.state);
  return {
    layers: L,
    capOff,
    scenes: JSON.parse(snap.scenes).map((s, i) => ({ ...s, i })),
    settings: g,
    aspect,
    marks,
    captions: keepers.captions.captionsFor(snap.caps, currentCaptions),
  };
}
