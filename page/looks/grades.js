// The colour grades: a grade id and the canvas filter text that gives its look. The classic list's
// own grades come first; the Studio's further grades follow with the names its filter list shows.

const CLASSIC_GRADES = {
  none: 'none',
  warm: 'sepia(0.25) saturate(1.15) contrast(1.05) brightness(1.02)',
  teal: 'contrast(1.12) saturate(1.3) hue-rotate(-10deg)',
  moody: 'saturate(0.55) contrast(1.12) brightness(0.92)',
  bw: 'grayscale(1) contrast(1.18)',
  sepia: 'sepia(0.85) contrast(1.06)',
  faded: 'contrast(0.84) saturate(0.7) brightness(1.08) sepia(0.18)',
  punchy: 'contrast(1.3) saturate(1.2)',
};

// Mirrors sepia on the inverted picture: greys take a blue cast, where hue-rotate alone would
// leave them grey.
export const coolTint = (amount) => `invert(1) sepia(${amount}) invert(1)`;

export const GRADE_EXTRA = {
  vivid: 'saturate(1.45) contrast(1.08)',
  cinematic: 'contrast(1.15) saturate(0.9) sepia(0.12) hue-rotate(-8deg) brightness(0.95)',
  golden: 'sepia(0.4) saturate(1.35) brightness(1.06) hue-rotate(-10deg)',
  cool: `${coolTint(0.25)} saturate(0.95) hue-rotate(12deg) brightness(1.02) contrast(1.05)`,
  dramatic: 'contrast(1.35) saturate(0.85) brightness(0.88)',
  noir: 'grayscale(1) contrast(1.5) brightness(0.9)',
  vintage: 'sepia(0.45) contrast(0.92) saturate(0.85) brightness(1.04)',
  matte: 'contrast(0.82) brightness(1.08) saturate(0.9)',
  pastel: 'saturate(0.7) brightness(1.12) contrast(0.9)',
  emerald: 'hue-rotate(-18deg) saturate(1.2) contrast(1.06)',
  heaven: 'brightness(1.12) contrast(0.92) saturate(1.1) sepia(0.18)',
  cyber: 'hue-rotate(40deg) saturate(1.6) contrast(1.15)',
};

// Shown in the classic grade list, which the start-up completes with these.
export const GRADE_EXTRA_NAMES = {
  vivid: 'Vivid',
  cinematic: 'Cinematic',
  golden: 'Golden hour',
  cool: 'Cool blue',
  dramatic: 'Dramatic',
  noir: 'Noir',
  vintage: 'Vintage',
  matte: 'Matte',
  pastel: 'Pastel',
  emerald: 'Emerald',
  heaven: 'Heavenly glow',
  cyber: 'Cyber neon',
};

// Whole from the first frame on, so no drawing ever sees half a table.
export const GRADES = { ...CLASSIC_GRADES, ...GRADE_EXTRA };

// The ids of `grades` a list with the option values `values` lacks, in table order.
export function missingGrades(values, grades = GRADE_EXTRA) {
  const have = new Set(values);
  return Object.keys(grades).filter((id) => !have.has(id));
}
