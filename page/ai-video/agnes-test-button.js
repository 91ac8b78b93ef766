// Step 5's "Try one AI video": one clip for the middle scene, to see what Agnes makes before
// ordering many.
import { $, on } from '../core/dom.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { runAgnesVideos } from './agnes-videos.js';

export const NOTHING_TO_FILM = 'Make the voiceover or captions first, so there is a scene to film.';

async function agnesTestClicked() {
  if (S.busy || S.rendering) return;
  if (!S.scenes.length) {
    setStatus('agnesStatus', NOTHING_TO_FILM, 'warn');
    return;
  }
  const button = $('agnesTest');
  S.busy = true;
  button.disabled = true;
  try {
    await runAgnesVideos(null, true);
  } catch (error) {
    setStatus('agnesStatus', error.message, 'bad');
  } finally {
    S.busy = false;
    button.disabled = false;
  }
}

export function wireAgnesTest() {
  on('agnesTest', 'click', agnesTestClicked);
}
