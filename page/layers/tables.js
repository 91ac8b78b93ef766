// The choices a layer offers: animations, text styles, wave styles and presenter shapes. The Studio
// lists them by `name`; layers store the `id`.

export const ANIM_IN = [
  { id: 'pop', name: 'Pop' },
  { id: 'fade', name: 'Fade' },
  { id: 'slideUp', name: 'Slide up' },
  { id: 'slideL', name: 'Slide in' },
  { id: 'zoom', name: 'Zoom in' },
  { id: 'spin', name: 'Spin' },
  { id: 'type', name: 'Typewriter' },
  { id: 'none', name: 'None' },
];

export const ANIM_OUT = [
  { id: 'fade', name: 'Fade' },
  { id: 'pop', name: 'Shrink' },
  { id: 'slideDown', name: 'Slide down' },
  { id: 'none', name: 'None' },
];

const style = (id, name, font, weight, upper, color, color2) => ({ id, name, font, weight, upper, color, color2 });

// The first style stands in for an id that is not here.
export const TEXT_STYLES = [
  style('title', 'Bold title', 'Anton', 400, true, '#ffffff', '#000000'),
  style('gold', 'Golden epic', 'Cinzel', 700, true, '#f6d27a', '#7a4a0c'),
  style('boxed', 'Boxed', 'Montserrat', 900, false, '#111111', '#ffd400'),
  style('neon', 'Neon glow', 'Montserrat', 900, true, '#2ff3ff', '#2ff3ff'),
  style('lower', 'Lower third', 'Montserrat', 900, false, '#ffffff', '#e11d48'),
  style('highlight', 'Marker highlight', 'Montserrat', 900, false, '#111111', '#facc15'),
  style('quote', 'Quote', 'Playfair Display', 700, false, '#ffffff', '#f59e0b'),
  style('news', 'Breaking news', 'Archivo', 900, true, '#ffffff', '#dc2626'),
  style('chapter', 'Chapter title', 'Oswald', 700, true, '#ffffff', '#22d3ee'),
  style('gradient', 'Gradient', 'Archivo', 900, true, '#f472b6', '#60a5fa'),
  style('block3d', '3D block', 'Anton', 400, true, '#fde047', '#7c2d12'),
  style('outline', 'Outline', 'Bebas Neue', 400, true, '#ffffff', '#ffffff'),
  style('clean', 'Clean', 'Montserrat', 700, false, '#ffffff', '#000000'),
  style('hand', 'Handwritten', 'Patrick Hand', 400, false, '#ffffff', '#1f2937'),
];

export function textStyle(id) {
  return TEXT_STYLES.find((s) => s.id === id) ?? TEXT_STYLES[0];
}

// `ar`: width / height of a wave layer in that style.
export const WAVE_STYLES = [
  { id: 'bars', name: 'Bars', ar: 5 },
  { id: 'mirror', name: 'Mirror bars', ar: 5 },
  { id: 'line', name: 'Line', ar: 5 },
  { id: 'circle', name: 'Circle', ar: 1 },
  { id: 'dots', name: 'Dots', ar: 5 },
  { id: 'pill', name: 'Soft pills', ar: 5 },
];

export const PRES_SHAPES = [
  { id: 'cutout', name: 'Cut-out (no background)' },
  { id: 'circle', name: 'Circle' },
  { id: 'rounded', name: 'Rounded box' },
  { id: 'square', name: 'Box' },
];

// Samples in one analysis window of the voice's spectrum.
export const WAVE_N = 512;
