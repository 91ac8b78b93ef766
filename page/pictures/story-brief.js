// The story brief: the text AI reads the whole voiceover once, so that every picture shows the
// same people, place and era. A brief is kept while it is being made and once it has text; an
// empty one (no key, a failed call) is asked for again by the next planning run.
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { BRIEF_SYSTEM, BRIEF_TOKENS, briefKey, briefLines, briefRequest, storyText } from './brief-text.js';
import { TEXT_AI } from './text-ai.js';

export function storyBrief(stageCb, ai = TEXT_AI) {
  const key = briefKey(S.transcriptKey, S.captions);
  if (S.briefP && S.briefKey === key) return S.briefP;
  S.briefKey = key;
  S.brief = '';
  const pending = makeStoryBrief(stageCb, ai).then((brief) => {
    if (S.briefP === pending) {
      S.brief = brief;
      if (!brief) S.briefP = null;
    }
    return brief;
  });
  S.briefP = pending;
  return pending;
}

export async function makeStoryBrief(stageCb, ai = TEXT_AI) {
  const text = storyText(S.captions);
  if (!text.trim() || !ai.hasTextAI()) return '';
  stageCb?.('Reading the story…');
  setStatus('aiStatus', 'Reading the whole voiceover first, so every picture fits the story…');
  try {
    return briefLines(ai.parseJSONish(await ai.aiText(BRIEF_SYSTEM, briefRequest(text), BRIEF_TOKENS)));
  } catch {
    return '';
  }
}
