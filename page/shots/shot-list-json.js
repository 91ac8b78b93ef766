// The shot list file: one object describing the video and every scene with the footage it shows.
// Built from plain data so the file's exact text can be checked without a page.
import { poolItem } from '../scenes/pool-item.js';

// Absent, empty and zero values are all written as null, so a reader tests one thing.
const orNull = (value) => value || null;

const seconds = (t) => Math.round(t * 1000) / 1000;

function clipOf(item) {
  if (!item) return null;
  return {
    kind: item.kind,
    source: item.source,
    label: item.label ?? '',
    pexelsId: orNull(item.pexelsId),
    page: orNull(item.pageUrl),
    file: orNull(item.fileUrl),
    route: item.route ?? '',
    aiPrompt: orNull(item.prompt),
    aiSeed: orNull(item.seed),
  };
}

function sceneOf(scene, index, pool) {
  return {
    index: index + 1,
    start: seconds(scene.start),
    end: seconds(scene.end),
    narration: scene.text ?? '',
    term: scene.term ?? '',
    clip: clipOf(poolItem(scene.itemId, pool)),
  };
}

// `created` is the export moment as ISO text; `frame` is { width, height, fps }.
export function shotListJSON({ version, created, frame, audio, duration, theme, template, scenes, pool }) {
  const file = {
    tool: 'Sonavela',
    version,
    created,
    frame: { width: frame.width, height: frame.height, fps: frame.fps },
    audio: audio ?? null,
    duration,
    theme,
    template,
    scenes: scenes.map((scene, i) => sceneOf(scene, i, pool)),
  };
  return JSON.stringify(file, null, 2);
}
