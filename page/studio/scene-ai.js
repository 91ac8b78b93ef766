// A new AI picture for the selected scene, from the panel's description.
import { $ } from '../core/dom.js';
import { ED, S } from '../core/state.js';
import { aiShot } from '../shots/ai-shot.js';
import { edBusy, edToast } from './notes.js';
import { edRefresh } from './window.js';

const FAILED_MS = 4000;

export async function edSceneAI() {
  const i = ED.sel?.kind === 'scene' ? ED.sel.i : -1;
  const scene = S.scenes[i];
  if (!scene) return;
  const typed = String($('edProps')?.querySelector('[data-f="visual"]')?.value ?? '').trim();
  // The description it already has makes a new variation rather than the same picture again.
  const wish = typed && typed !== (scene.visual || scene.term) ? typed : undefined;
  edBusy(`Painting a new AI picture for scene ${i + 1}…`);
  try {
    const { made, message } = await aiShot(i, wish);
    if (made) edToast('New picture ready');
    else edToast(`Could not make the picture: ${message}`, FAILED_MS);
  } finally {
    edBusy('');
    edRefresh(true);
  }
}
