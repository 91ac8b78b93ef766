// The settings an undo step and a saved project keep, as classic control ids.

// The look settings an undo puts back.
export const ED_SETTINGS = [
  'grade', 'ccBright', 'ccContrast', 'ccSat', 'ccWarm', 'dimPct', 'vignette', 'noiseType', 'noiseAmt', 'retro',
  'atmos', 'template', 'ovSize', 'ovPos', 'ovX', 'kenburns', 'crossfade', 'voiceVol', 'aiMotion',
];
// The caption colours are kept with them, and with them whether the user chose them.
export const KEPT_CONTROLS = [...ED_SETTINGS, 'ovFill', 'ovActive'];
// A saved project keeps these too: the video's shape, how the voice is cut and captioned, the
// footage theme and the render choices.
export const PROJECT_SETTINGS = [
  ...KEPT_CONTROLS, 'aspect', 'maxChars', 'silenceFloor', 'pauseGap', 'theme', 'makeMode', 'outRes',
];
