// The caption templates, in list order. Sizes marked "× px" are fractions of the caption's font
// size, so a template looks the same at any frame size: `size` is a fraction of the reference
// height, `pos` of the frame height.

const shadow = (c, b, x, y) => ({ c, b, x, y });
const box = (c, pad, r) => ({ c, pad, r });
const bar = (c, h, off) => ({ c, h, off });

function template(id, name, font, weight, upper, size, lineH, ls, pos, maxLines, anim, look) {
  return {
    id, name, font, weight, upper, size, lineH, ls, pos, maxLines, anim,
    stroke: null, strokeW: 0, shadow: null, box: null, bar: null, glow: null,
    ...look,
  };
}

export const TEMPLATES = [
  template('ink', 'Ink Notes (health)', 'Patrick Hand', 400, false, 0.07, 1.18, 0, 0.86, 2, 'word', {
    fill: '#2b2118', active: '#b23a2e', box: box('rgba(250,243,230,0.94)', 0.42, 0.14),
  }),
  template('doc', 'Documentary', 'Lora', 600, false, 0.05, 1.3, 0, 0.87, 2, 'fade', {
    fill: '#ffffff', active: '#ffe7a3', shadow: shadow('rgba(0,0,0,0.9)', 0.25, 0, 0.04),
  }),
  template('marker', 'Whiteboard Marker', 'Patrick Hand', 400, false, 0.075, 1.15, 0, 0.86, 2, 'word', {
    fill: '#1d1d1d', active: '#d32f2f', stroke: '#ffffff', strokeW: 0.14,
  }),
  template('bold-yellow', 'Bold Yellow', 'Anton', 400, true, 0.085, 1.12, 0.01, 0.72, 2, 'word', {
    fill: '#ffffff', active: '#ffd400', stroke: '#000000', strokeW: 0.17,
    shadow: shadow('rgba(0,0,0,0.75)', 0.12, 0, 0.05),
  }),
  template('pop-word', 'Pop Word', 'Anton', 400, true, 0.16, 1.05, 0.01, 0.62, 1, 'pop', {
    fill: '#ffffff', active: '#ffffff', stroke: '#000000', strokeW: 0.14,
    shadow: shadow('rgba(0,0,0,0.8)', 0.12, 0, 0.05),
  }),
  template('boxed', 'Boxed', 'Montserrat', 900, false, 0.052, 1.3, 0, 0.8, 2, 'word', {
    fill: '#ffffff', active: '#ffd400', box: box('rgba(0,0,0,0.9)', 0.5, 0.1),
  }),
  template('clean-sub', 'Clean Subtitle', 'Montserrat', 700, false, 0.044, 1.32, 0, 0.87, 2, 'fade', {
    fill: '#ffffff', active: '#ffffff', shadow: shadow('rgba(0,0,0,0.9)', 0.22, 0, 0.04),
  }),
  template('gold-serif', 'Gold Serif', 'Playfair Display', 700, false, 0.062, 1.22, 0, 0.75, 2, 'word', {
    fill: '#f4e7c9', active: '#f0a52a', stroke: 'rgba(18,10,0,0.92)', strokeW: 0.07,
    shadow: shadow('rgba(0,0,0,0.7)', 0.25, 0, 0.05),
  }),
  template('red-accent', 'Red Accent', 'Archivo', 900, true, 0.068, 1.12, 0, 0.72, 2, 'word', {
    fill: '#ffffff', active: '#e3172d', stroke: '#000000', strokeW: 0.13,
    shadow: shadow('rgba(0,0,0,0.7)', 0.12, 0, 0.05),
  }),
  template('underline', 'Underline Bar', 'Oswald', 700, true, 0.072, 1.3, 0.02, 0.72, 2, 'word', {
    fill: '#ffffff', active: '#ffffff', stroke: '#000000', strokeW: 0.1,
    shadow: shadow('rgba(0,0,0,0.6)', 0.12, 0, 0.04), bar: bar('#f2a900', 0.1, 0.6),
  }),
  template('condensed', 'Condensed Caps', 'Barlow Condensed', 800, true, 0.085, 1.02, 0.01, 0.78, 2, 'word', {
    fill: '#f4f1ea', active: '#ffcf5a', stroke: 'rgba(0,0,0,0.9)', strokeW: 0.08,
    shadow: shadow('rgba(0,0,0,0.7)', 0.15, 0, 0.04),
  }),
  template('typewriter', 'Typewriter', 'IBM Plex Mono', 600, false, 0.046, 1.38, 0, 0.8, 3, 'type', {
    fill: '#ececec', active: '#ececec', box: box('rgba(0,0,0,0.72)', 0.45, 0.06),
  }),
  template('slide-up', 'Slide Up', 'Bebas Neue', 400, true, 0.1, 1.0, 0.03, 0.72, 2, 'slide', {
    fill: '#ffffff', active: '#8fd6ff', stroke: '#000000', strokeW: 0.1,
    shadow: shadow('rgba(0,0,0,0.7)', 0.12, 0, 0.04),
  }),
  template('neon', 'Neon Outline', 'Montserrat', 900, true, 0.07, 1.18, 0.02, 0.72, 2, 'word', {
    fill: '#071219', active: '#2ff3ff', stroke: '#2ff3ff', strokeW: 0.05, glow: '#2ff3ff',
  }),
  template('minimal', 'Minimal Caps', 'Montserrat', 700, true, 0.038, 1.55, 0.22, 0.85, 2, 'fade', {
    fill: '#ffffff', active: '#ffffff', shadow: shadow('rgba(0,0,0,0.65)', 0.3, 0, 0.03),
  }),
];

export const DEFAULT_TEMPLATE = 'bold-yellow';

const BY_ID = new Map(TEMPLATES.map((tpl) => [tpl.id, tpl]));

// An unknown id (an old stored choice, a typo in a niche) falls back to the default.
export function templateById(id) {
  return BY_ID.get(id) ?? BY_ID.get(DEFAULT_TEMPLATE);
}
