// Scene length and "use only once" change the scenes and their footage at once.
import { on } from '../core/dom.js';
import { S } from '../core/state.js';
import { redrawPreview } from '../playback/preview.js';
import { assignScenes, buildScenes, reassignFootage } from './scenes-from-page.js';

export function wireSceneControls() {
  on('sceneLen', 'change', () => {
    if (!S.captions.length) return;
    buildScenes();
    reassignFootage();
    redrawPreview();
  });
  on('uniqueClips', 'change', () => {
    if (!S.scenes.length || !S.pool.length) return;
    assignScenes();
    redrawPreview();
  });
}
