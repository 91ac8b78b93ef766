// The prompt of an AI video clip: what the scene shows, the picture style, the visual theme and
// a calm camera, so a short clip neither jumps about nor writes on the picture.

const MOTION = 'smooth slow camera movement, subtle motion, no text, no subtitles';
const MOST_CHARS = 800;

export function videoPrompt(subject, stylePrompt, theme) {
  return [subject, stylePrompt, String(theme ?? '').trim(), MOTION].filter(Boolean).join(', ').slice(0, MOST_CHARS);
}
