// The fonts bundled with the app for the scripts no caption template covers. Each face is served
// by the app under fonts/<file> and used only for the letters of its range, so captions in other
// scripts keep their template's own font.
const ARABIC_RANGE = 'U+0600-06FF, U+0750-077F, U+0870-08FF, U+200C-200E, U+FB50-FDFF, U+FE70-FEFF';
const DEVANAGARI_RANGE = 'U+0900-097F, U+1CD0-1CF9, U+200C-200D, U+20B9, U+25CC, U+A830-A839, U+A8E0-A8FF';
const ARABIC_LETTERS = /\p{Script=Arabic}/u;
const DEVANAGARI_LETTERS = /\p{Script=Devanagari}/u;
export const SCRIPT_WEIGHTS = [400, 700];

// `language` is the spoken language whose captions want this face first; `sample` some of its
// letters, so a load asks for the face itself.
export const SCRIPT_FONTS = [
  { family: 'Noto Naskh Arabic', slug: 'noto-naskh-arabic', subset: 'arabic', language: 'arabic',
    range: ARABIC_RANGE, letters: ARABIC_LETTERS, sample: 'بسم' },
  { family: 'Noto Nastaliq Urdu', slug: 'noto-nastaliq-urdu', subset: 'arabic', language: 'urdu',
    range: ARABIC_RANGE, letters: ARABIC_LETTERS, sample: 'اردو' },
  { family: 'Noto Sans Devanagari', slug: 'noto-sans-devanagari', subset: 'devanagari', language: 'hindi',
    range: DEVANAGARI_RANGE, letters: DEVANAGARI_LETTERS, sample: 'हिन्दी' },
];

export function fontFile(font, weight) {
  return `${font.slug}-${font.subset}-${weight}-normal.woff2`;
}

// Every face to register: family, weight, file and range.
export function scriptFaces(fonts = SCRIPT_FONTS) {
  return fonts.flatMap((font) => SCRIPT_WEIGHTS.map((weight) => ({ font, weight, file: fontFile(font, weight) })));
}
