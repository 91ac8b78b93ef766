// Filter texts of the whole video's look: grade (or a retro effect's own base) and colour sliders.
import { coolTint, GRADES } from './grades.js';

// Slider defaults; a slider at its default adds nothing.
export const COLOUR_DEFAULTS = { bright: 100, contrast: 100, sat: 100, warm: 0 };

// With grade "none", these effects bring a tint of their own.
const RETRO_BASE = {
  film: 'sepia(0.55) contrast(1.12) brightness(0.98)',
  vhs: 'saturate(1.35) contrast(1.08)',
};

export function combineFilter(a, b) {
  return [a, b].filter((f) => f && f !== 'none').join(' ') || 'none';
}

function warmth(w) {
  if (w > 0) return [`sepia(${((w / 100) * 0.45).toFixed(3)})`, `saturate(${(1 + (w / 100) * 0.25).toFixed(3)})`];
  if (w < 0) {
    return [
      coolTint(((-w / 100) * 0.45).toFixed(3)),
      `hue-rotate(${((-w / 100) * 18).toFixed(1)}deg)`,
      `saturate(${(1 + (w / 100) * 0.2).toFixed(3)})`,
      `brightness(${(1 + (w / 100) * 0.03).toFixed(3)})`,
    ];
  }
  return [];
}

// `colour`: { bright, contrast, sat, warm } slider values.
export function colourFilter({ bright, contrast, sat, warm } = COLOUR_DEFAULTS) {
  const parts = [];
  if (bright !== 100) parts.push(`brightness(${(bright / 100).toFixed(2)})`);
  if (contrast !== 100) parts.push(`contrast(${(contrast / 100).toFixed(2)})`);
  if (sat !== 100) parts.push(`saturate(${(sat / 100).toFixed(2)})`);
  return [...parts, ...warmth(warm)].join(' ');
}

// `looks`: the looks group of the frame settings.
export function gradeFilter({ grade, retro, colour }) {
  const base = grade === 'none' && RETRO_BASE[retro] ? RETRO_BASE[retro] : (GRADES[grade] ?? 'none');
  return combineFilter(base, colourFilter(colour));
}

// A scene's own grade replaces the whole video's; the sliders still apply.
export function sceneGradeFilter(sceneGrade, looks, videoFilter) {
  return sceneGrade && GRADES[sceneGrade] ? combineFilter(GRADES[sceneGrade], colourFilter(looks.colour)) : videoFilter;
}
