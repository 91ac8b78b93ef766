// Writes the pack into step 8's fields: by the text AI from the narration and the channel's niche,
// or from the narration alone without one. Everything is read and checked before any field changes.
import { hasTextAI } from '../ai/keys.js';
import { parseJSONish } from '../ai/parse-jsonish.js';
import { aiText } from '../ai/writer.js';
import { $ } from '../core/dom.js';
import { S } from '../core/state.js';
import { currentNiche } from '../niches/current-niche.js';
import { cutText } from './cut-text.js';
import { readPack, TITLE_MAX } from './pack-answer.js';
import { chapterLines, withChapters } from './pack-file.js';
import { plainPack, scriptPlain } from './pack-plain.js';
import { PACK_MAX_TOKENS, packRequest, packSystem } from './pack-request.js';

const NO_SCRIPT = 'There is no script or topic yet.';
const PACK_READY = 'Title, description and tags are ready. Pick another title by clicking it.';
const PACK_READY_CHAPTERS = 'Title, description (with chapters) and tags are ready. Pick another title by clicking it.';

async function packAnswer(narration) {
  if (!hasTextAI()) return plainPack(narration);
  const answer = await aiText(packSystem(currentNiche()?.yt), packRequest(narration), PACK_MAX_TOKENS);
  return parseJSONish(answer);
}

// One button per further title; the titles go in as text, never as markup.
function showAlternatives(titles) {
  const row = $('ytTitles');
  if (!row) return;
  row.replaceChildren(...titles.map((title) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'btn small';
    button.textContent = title;
    button.addEventListener('click', () => { $('ytTitle').value = cutText(title, TITLE_MAX); });
    return button;
  }));
}

// Fills the fields; answers the status line to show.
export async function makeYouTubePack() {
  const narration = scriptPlain(S.captions);
  if (!narration.trim()) throw new Error(NO_SCRIPT);
  const pack = readPack(await packAnswer(narration));
  const chapters = chapterLines(S.chapters);
  $('ytTitle').value = pack.title;
  showAlternatives(pack.alternatives);
  $('ytDesc').value = withChapters(pack.description, chapters);
  $('ytTags').value = pack.tags;
  $('thumbText').value = pack.thumbText;
  return chapters.length ? PACK_READY_CHAPTERS : PACK_READY;
}
