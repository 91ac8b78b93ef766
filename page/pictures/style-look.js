// How a picture style's look adjusts the video: effects, caption template and visual theme. A pure
// decision over control values, so the page only writes what comes out.

// Caption templates made for one look; another look does not keep them.
export const STYLE_TEMPLATES = { whiteboard: 'marker', paper: 'ink', doc: 'doc' };

// Themes the page itself sets; a theme the user typed is left alone.
export const AUTO_THEMES = [
  'cinematic dark moody',
  'clean simple whiteboard explainer',
  'warm watercolor health explainer',
  'realistic documentary',
];

const PLAIN_TEMPLATE = 'bold-yellow';
const [DARK_THEME, WHITEBOARD_THEME, PAPER_THEME, DOC_THEME] = AUTO_THEMES;

const FLAT = { dimPct: 0, vignette: false, grade: 'none', noiseType: 'off', retro: 'off', atmos: 'off', crossfade: true };

// Per look: the controls it sets and the theme an automatic theme becomes.
const LOOKS = {
  paper: { controls: FLAT, autoTheme: PAPER_THEME },
  doc: {
    controls: { dimPct: 12, vignette: true, grade: 'none', noiseType: 'grain', noiseAmt: 20, retro: 'off', atmos: 'off' },
    autoTheme: DOC_THEME,
  },
  whiteboard: { controls: FLAT, autoTheme: WHITEBOARD_THEME },
  dark: { controls: { dimPct: 25, vignette: true }, autoTheme: DARK_THEME },
};
const NO_LOOK = { controls: {}, autoTheme: DARK_THEME };

export function isAutoTheme(theme) {
  const text = String(theme ?? '');
  return AUTO_THEMES.includes(text.trim()) || /whiteboard/i.test(text);
}

function boundTemplate(look, template) {
  const bound = STYLE_TEMPLATES[look];
  if (bound) return bound;
  return Object.values(STYLE_TEMPLATES).includes(template) ? PLAIN_TEMPLATE : template;
}

function lookTheme(look, theme, rule) {
  if (isAutoTheme(theme)) return rule.autoTheme;
  // A dark picture on a white board makes no sense: the whiteboard look replaces dark themes.
  if (look === 'whiteboard' && /dark|moody|cinematic/i.test(theme)) return WHITEBOARD_THEME;
  return theme;
}

// The control values (by control id) that `look` sets, given the current template and theme.
// `template` and `theme` are always in the answer; the other controls only where the look sets them.
export function styleLook(look, { template, theme }) {
  const rule = LOOKS[look] ?? NO_LOOK;
  return { ...rule.controls, template: boundTemplate(look, template), theme: lookTheme(look, String(theme ?? ''), rule) };
}
