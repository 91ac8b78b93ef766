// Undo snapshots. A snapshot is two JSON texts: `state` (layers, the caption switch, the scenes,
// the kept settings, the video shape and the user's caption colour marks) and `caps` (the caption
// list), the latter shared by every snapshot taken while the captions did not change.
import { layerData } from './layer-place.js';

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

// `project`: { layers, capOff, scenes, settings: [[id, value]…], aspect, marks, captions };
// `keeper`: the caption text keeper that lets snapshots share one caption text.
export function takeSnapshot(project, keeper) {
  const state = JSON.stringify({
    L: project.layers.map(layerData),
    capOff: project.capOff,
    sc: project.scenes.map(sceneData),
    g: project.settings,
    aspect: project.aspect,
    marks: project.marks,
  });
  return { state, caps: keeper.textOf(project.captions) };
}

// The project a snapshot holds, each scene numbered again; `currentCaptions` is reused when the
// snapshot's captions read the same.
export function readSnapshot(snap, keeper, currentCaptions) {
  const { L, capOff, sc, g, aspect, marks } = JSON.parse(snap.state);
  return {
    layers: L,
    capOff,
    scenes: sc.map((s, i) => ({ ...s, i })),
    settings: g,
    aspect,
    marks,
    captions: keeper.captionsFor(snap.caps, currentCaptions),
  };
}
