// Scene length and "use only once" change the scenes and their footage at once.
import { on } from '../core/dom.js';
import { S } from '../core/state.js';
import { updatePoolStatus } from '../footage/pool-view.js';
import { redrawPreview } from '../playback/preview.js';
import { renderShotList } from '../shots/shot-list.js';
import { assignScenes, buildScenes, reassignFootage } from './scenes-from-page.js';

function footageShown() {
  renderShotList();
  updatePoolStatus();
  redrawPreview();
}

// A new scene length cuts the captions again; without captions there is nothing to cut.
export function recutScenes() {
  if (!S.captions.length) return;
  buildScenes();
  reassignFootage();
  footageShown();
}

export function wireSceneControls() {
  on('sceneLen', 'change', recutScenes);
  // Whether clips may repeat changes the warnings even before there is footage to re-assign.
  on('uniqueClips', 'change', () => {
    if (S.scenes.length && S.pool.length) assignScenes();
    footageShown();
  });
}
