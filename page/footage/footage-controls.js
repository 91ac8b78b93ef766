// Step 5's buttons: make footage for every scene, clear the pool, and the grid's remove buttons.
import { $, on } from '../core/dom.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { safeAlign } from '../voice/captions.js';
import { makeAllFootage } from './footage-step.js';
import { clearPool, removePoolItem } from './pool.js';

async function fetchClicked() {
  if (S.busy || S.rendering) return;
  const button = $('fetchBtn');
  S.busy = true;
  button.disabled = true;
  try {
    // A transcript without scenes yet (captions never made): they come first; a failure there
    // shows in step 2.
    if (!S.scenes.length && S.transcript) safeAlign(false);
    await makeAllFootage();
  } catch (error) {
    setStatus('poolStatus', error.message, 'bad');
  } finally {
    S.busy = false;
    button.disabled = false;
  }
}

function gridClicked(e) {
  const button = e.target.closest?.('button.poolDel');
  if (button) removePoolItem(Number(button.dataset.id));
}

export function wireFootage() {
  on('fetchBtn', 'click', fetchClicked);
  on('clearPool', 'click', clearPool);
  on('poolGrid', 'click', gridClicked);
}
