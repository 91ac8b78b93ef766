// The opening title: the story brief's topic line, else the opening of the captions.

const MAX_WORDS = 7;
const NO_TITLE = 'My video';
const TOPIC_LINE = /topic:[ \t]*([^\n\r]*)/i;
const QUOTES = /["“”]/g;
const OPENING_CAPTIONS = 3;

function openingSentence(captions) {
  const text = captions.slice(0, OPENING_CAPTIONS).map((c) => c.text).join(' ');
  return text.split(/[.!?]/)[0];
}

export function titleText(brief, captions) {
  const topic = TOPIC_LINE.exec(brief || '');
  let text = topic?.[1].trim() ? topic[1] : captions?.length ? openingSentence(captions) : '';
  text = text || NO_TITLE;
  text = text.replace(QUOTES, '').trim();
  const words = text.split(/\s+/);
  return words.length > MAX_WORDS ? `${words.slice(0, MAX_WORDS).join(' ')}…` : text;
}
