// The side panel's rail: one button per panel, in rail order, with its icon, and each panel's
// one-line note. `n` is the number of the scene the panel acts on, or null when there is none.

const tab = (id, label, icon) => ({ id, label, icon });

export const TABS = [
  tab('media', 'Media', 'media'),
  tab('stock', 'Stock', 'film'),
  tab('text', 'Text', 'text'),
  tab('stickers', 'Stickers', 'smile'),
  tab('audio', 'Audio', 'wave'),
  tab('effects', 'Effects', 'spark'),
  tab('trans', 'Transitions', 'trans'),
  tab('filters', 'Filters', 'filter'),
  tab('adjust', 'Adjust', 'sliders'),
  tab('captions', 'Captions', 'cc'),
  tab('presenter', 'Presenter', 'user'),
  tab('niche', 'Templates', 'grid'),
];

export const isTab = (id) => TABS.some((t) => t.id === id);

// The panels whose cards move.
export const MOVING_TABS = new Set(['stickers', 'trans', 'audio']);

const NOTES = {
  media: (n) => (n
    ? `Your footage. Click a clip to put it in the selected scene (scene ${n}). “+” puts it on top as a picture-in-picture.`
    : 'Your footage. Click a clip to put it in the scene at the playhead. “+” puts it on top as a picture-in-picture.'),
  stock: (n) => (n
    ? `Free real video clips from Pexels. Click one to put it in scene ${n}.`
    : 'Free real video clips from Pexels. Click one to put it in the scene at the playhead.'),
  text: () => 'Click a style to add text at the playhead. Double-click text on the picture to change the words.',
  stickers: () => 'Click to add at the playhead. They move by themselves.',
  audio: () => 'Your voice, background music under it and a wave that moves with it.',
  effects: () => 'They cover the whole video.',
  trans: (n) => (n
    ? `Click one for the cut after scene ${n}.`
    : 'Select a scene in the timeline (or click the diamond between two scenes) to set one cut — or use “All cuts”.'),
  filters: () => 'The current picture seen through each filter.',
  adjust: () => 'Colour for the whole video. Filters work on top.',
  captions: () => 'Made from your voice. Click a line to jump there; double-click to change the words.',
  presenter: () => 'A photo of the speaker on top of the footage. It moves a little with the voice.',
  niche: () => 'Each template is a full look: picture style, captions, colours, transitions, wave and stickers for that kind of channel.',
};

// For the transitions panel `n` is the selected scene's number only (the playhead does not count).
export function panelNote(id, n) {
  return NOTES[id]?.(n ?? null) ?? '';
}
