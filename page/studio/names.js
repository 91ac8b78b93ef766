// The names the properties panel shows for layer kinds and filters.

export const LAYER_NAMES = { text: 'Text', sticker: 'Sticker', wave: 'Audio wave', presenter: 'Presenter', media: 'Picture on top' };

export function layerName(L) {
  return LAYER_NAMES[L?.type] ?? 'Layer';
}

const grade = (id, name) => ({ id, name });

export const GRADE_LIST = [
  grade('none', 'Original'),
  grade('vivid', 'Vivid'),
  grade('cinematic', 'Cinematic'),
  grade('teal', 'Teal & orange'),
  grade('warm', 'Warm film'),
  grade('golden', 'Golden hour'),
  grade('cool', 'Cool blue'),
  grade('moody', 'Moody'),
  grade('dramatic', 'Dramatic'),
  grade('noir', 'Noir'),
  grade('bw', 'Black & white'),
  grade('sepia', 'Sepia'),
  grade('vintage', 'Vintage'),
  grade('faded', 'Faded'),
  grade('matte', 'Matte'),
  grade('pastel', 'Pastel'),
  grade('emerald', 'Emerald'),
  grade('heaven', 'Heavenly glow'),
  grade('cyber', 'Cyber neon'),
  grade('punchy', 'High contrast'),
];
