// What the picture planner asks the text AI for a batch of scenes, and how its answer is read.

export const PLAN_TOKENS = 4000;
const LINE_MAX = 420;
const NEIGHBOUR_MAX = 140;
const USED_SHOWN = 30;
const USED_MAX = 60;

const OPENING = [
  'You plan the pictures of a faceless YouTube video.',
  'Each numbered LINE is what the narrator says while its picture is on screen.',
  'For every LINE write ONE picture description that shows EXACTLY what that line says, so the viewer connects the picture with the words at once.',
  'Rules:',
  '1. The main subject is what the LINE talks about: a person, animal, object, body part, food, place, number, event or action. A concrete thing the LINE names is the clear centre of the picture.',
  '2. When the LINE is abstract, show one concrete everyday moment that clearly means it.',
  '3. Stay true to the story brief: the same people keep the same look, and the place and era stay the same unless the LINE changes them. The lines just before and after are context only; never illustrate them instead of the LINE.',
  '4. Add the setting, the lighting and a camera angle, in at most 40 words, and never write the words "the narrator".',
  '5. Make every description clearly different from the others in subject or composition.',
].join('\n');

const LABELS_RULE = 'Only the few short labels the style asks for; no logos or brand names.';
const NO_TEXT_RULE = 'No text, letters, captions or logos in the picture.';

// `niche` may be null.
export function plannerText(style, niche) {
  let text = `${OPENING}\n${style.text ? LABELS_RULE : NO_TEXT_RULE} English.`;
  if (style.director) text += `\nStyle direction: ${style.director}`;
  if (niche) text += `\nThe channel is about ${niche.yt}.`;
  return text;
}

function collapsed(text) {
  return String(text ?? '').replace(/\s+/g, ' ').trim();
}

function lineEntry(scene, n, video) {
  const lines = [`${n}. LINE: ${(scene.text || scene.term || '').slice(0, LINE_MAX)}`];
  const before = collapsed(video[scene.i - 1]?.text).slice(-NEIGHBOUR_MAX);
  const after = collapsed(video[scene.i + 1]?.text).slice(0, NEIGHBOUR_MAX);
  if (before) lines.push(`   (just before: ${before})`);
  if (after) lines.push(`   (just after: ${after})`);
  return lines.join('\n');
}

// `batch`: the scenes to describe; `video`: all scenes of the video, by index; `used`: the
// descriptions given so far, oldest first.
export function batchRequest({ batch, video, brief, theme, used }) {
  let text = brief ? `STORY BRIEF\n${brief}\n\n` : '';
  text += `Visual style for the whole film: ${String(theme ?? '').trim() || 'cinematic'}.`;
  if (used.length) {
    const recent = used.slice(-USED_SHOWN).map((v) => v.slice(0, USED_MAX));
    text += `\nAlready used subjects (do not repeat): ${recent.join(' | ')}`;
  }
  text += `\n\nReturn a JSON array of exactly ${batch.length} strings, one per LINE, in order.\n\n`;
  return text + batch.map((scene, j) => lineEntry(scene, j + 1, video)).join('\n');
}

// A number the model put in front of its entry: "1. …", "2) …". A decimal such as "3.5 million"
// has no space after the mark and stays.
const ENTRY_NUMBER = /^\d+[.)](?:\s+|$)/;

// One description per entry of the parsed answer, in order; '' where an entry gives none.
export function planEntries(answer) {
  if (!Array.isArray(answer)) throw new Error('the AI answer was not a list');
  return answer.map((entry) => {
    if (typeof entry !== 'string') return '';
    return entry.trim().replace(ENTRY_NUMBER, '').trim().slice(0, LINE_MAX);
  });
}
