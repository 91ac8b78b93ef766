// The gallery's kinds in tab order (each id is also the id of the control it sets), and the
// words its dialog shows for each.

export const GAL_KINDS = [
  { id: 'niche', name: 'Niches' },
  { id: 'imgStyle', name: 'Picture styles' },
  { id: 'template', name: 'Caption templates' },
  { id: 'grade', name: 'Colour grades' },
  { id: 'noiseType', name: 'Noise' },
  { id: 'retro', name: 'Retro effects' },
  { id: 'atmos', name: 'Atmosphere' },
];

const HINTS = {
  niche: 'Click a niche to set the picture style, captions, effects and pacing in one go. Each card moves like the finished video: its picture style with its caption style on top.',
  imgStyle: 'Click a style to use it. Each card shows a real sample of that style. A style without one can paint an example now (one AI picture, kept for next time).',
};
const FRAME_HINT = 'Each box shows your video at the current preview point with that option. Click one to use it.';
const SAMPLE_NOTE = ' (A sample picture is used until you have your own footage.)';

export function isGalleryKind(kind) {
  return GAL_KINDS.some((k) => k.id === kind);
}

// Styles and niches show moving sample pictures; every other kind shows the user's own frame.
export function showsStyleSamples(kind) {
  return kind === 'niche' || kind === 'imgStyle';
}

export function galleryTitle(kind) {
  return `Preview — ${GAL_KINDS.find((k) => k.id === kind)?.name ?? ''}`;
}

export function galleryHint(kind, poolEmpty) {
  return HINTS[kind] ?? FRAME_HINT + (poolEmpty ? SAMPLE_NOTE : '');
}
