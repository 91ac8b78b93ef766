// The story brief: what the text AI is asked about the whole voiceover, and the few lines kept from
// its answer so that every picture of the video shows the same people, place and era.

export const BRIEF_TOKENS = 900;
export const BRIEF_MAX = 1400;
const LONG_TEXT = 9000;
const HEAD = 6500;
const TAIL = 2400;
const MAX_CHARACTERS = 6;

export const BRIEF_SYSTEM = [
  'You read the full narration of a YouTube video and write a short visual brief for the illustrator who will paint its pictures.',
  'Answer with JSON only, in this form: {"topic":"...","setting":"...","era":"...","characters":["short name: age, look, clothes"],"look_notes":"..."}',
  'Use what the narration says; for anything it does not say, choose what fits the story best. Write in English.',
].join('\n');

// Same voiceover and captions, same brief.
export function briefKey(transcriptKey, captions) {
  return [transcriptKey, captions.length, captions[0]?.text ?? ''].join('|');
}

export function storyText(captions) {
  return captions.map((c) => c.text).join(' ');
}

// A long story is sent as its beginning and its end, which say most about people and place.
export function briefRequest(text) {
  if (text.length <= LONG_TEXT) return text;
  return `${text.slice(0, HEAD)} … ${text.slice(-TAIL)}`;
}

// AI answers may hold anything where text belongs; only text counts.
function textOf(value) {
  return typeof value === 'string' ? value.trim() : '';
}

// The brief's lines from the parsed answer; anything but an object gives no brief.
export function briefLines(answer) {
  if (!answer || typeof answer !== 'object' || Array.isArray(answer)) return '';
  const characters = (Array.isArray(answer.characters) ? answer.characters : []).map(textOf).filter(Boolean);
  const lines = [
    `Topic: ${textOf(answer.topic)}`,
    textOf(answer.setting) && `Setting: ${textOf(answer.setting)}`,
    textOf(answer.era) && `Era: ${textOf(answer.era)}`,
    characters.length > 0 && `Recurring people (keep their look the same): ${characters.slice(0, MAX_CHARACTERS).join('; ')}`,
    textOf(answer.look_notes) && `Notes: ${textOf(answer.look_notes)}`,
  ];
  return lines.filter(Boolean).join('\n').slice(0, BRIEF_MAX);
}
