// Two gradient colours per picture style for cards that have no sample picture.

export const STYLE_MOODS = {
  whiteboard: ['#ffffff', '#e9e9e9'],
  jung: ['#3a0d08', '#c2410c'],
  health: ['#f4ead8', '#b9cfa6'],
  documentary: ['#2b2b26', '#8a7f63'],
  finance: ['#06281d', '#c9a227'],
  tech: ['#0b1030', '#7c3aed'],
  history: ['#3b2a17', '#b08a4f'],
  stoic: ['#111213', '#8d8a82'],
  horror: ['#050607', '#3d4a4f'],
  truecrime: ['#0a1220', '#b07a2a'],
  cartoon: ['#ffcf5a', '#3db7f0'],
  storybook: ['#f5d9a8', '#7aa86a'],
  science: ['#e8f4ff', '#47a3ff'],
  geo: ['#0f3d2e', '#3f8fd2'],
  dreamy: ['#1d2147', '#a99bd8'],
  luxury: ['#141008', '#d4af37'],
  cinematic: ['#0d1b26', '#d9822b'],
  oil: ['#1a1208', '#6b3e1d'],
  renaissance: ['#3a2a14', '#c9a46a'],
  anime: ['#ff9a8b', '#4a6cf7'],
  graphic: ['#111111', '#e6e6e6'],
  watercolor: ['#e7eef2', '#9fbfcf'],
  vintage: ['#5a3d22', '#d9a35f'],
  noir: ['#000000', '#9a9a9a'],
  surreal: ['#40365a', '#d6b28a'],
  render3d: ['#101820', '#3aa0ff'],
  cyberpunk: ['#12051f', '#ff2fa0'],
  sketch: ['#f0ede6', '#6b6b6b'],
  minimal: ['#050505', '#2a2a2a'],
  space: ['#05050f', '#4b1d6e'],
};

export const DEFAULT_MOOD = ['#15171a', '#3a3f47'];

export function moodOf(styleId) {
  return (styleId && Object.hasOwn(STYLE_MOODS, styleId) && STYLE_MOODS[styleId]) || DEFAULT_MOOD;
}
