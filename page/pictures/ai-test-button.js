// "Try one AI picture": paints one picture for the middle scene's term, so a user sees at once
// whether the picture services work.
import { $, on } from '../core/dom.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { updatePoolStatus } from '../footage/pool-view.js';
import { redrawPreview } from '../playback/preview.js';
import { assignScenes } from '../scenes/scenes-from-page.js';
import { renderShotList } from '../shots/shot-list.js';
import { currentImgStyle } from './current-style.js';
import { makeAIImage } from './make-ai-image.js';

const SUBJECT_WITHOUT_SCENES = 'lonely man walking in fog';

function testSubject() {
  return S.scenes.length ? S.scenes[Math.floor(S.scenes.length / 2)].term : SUBJECT_WITHOUT_SCENES;
}

// Assigning scenes again switches footage, which a running render must never see; a render
// started while the picture was painted keeps its scenes as they are.
async function tryOnePicture() {
  if (S.rendering) return;
  const button = $('aiTest');
  button.disabled = true;
  const term = testSubject();
  setStatus('aiStatus', `Painting one test picture of “${term}” in the “${currentImgStyle().name}” style… this can take 10–60 seconds.`);
  try {
    const item = await makeAIImage(term);
    setStatus('aiStatus', `It worked — the test picture is in the footage pool below (${item.route}).`, 'ok');
    if (S.scenes.length && !S.rendering) assignScenes();
    renderShotList();
    updatePoolStatus();
    redrawPreview();
  } catch (error) {
    setStatus('aiStatus', `The AI picture could not be made: ${error.message}. Press “Run checks” in step 9 to see why.`, 'bad');
  } finally {
    button.disabled = false;
  }
}

export function wireAiTest() {
  on('aiTest', 'click', tryOnePicture);
}
