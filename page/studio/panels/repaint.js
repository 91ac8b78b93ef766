// Making all footage again in the chosen template's picture style.
import { S } from '../../core/state.js';
import { clearPool } from '../../footage/pool.js';
import { makeAllFootage } from '../../footage/footage-step.js';
import { edBusy, edToast } from '../notes.js';
import { edRefresh } from '../window.js';

const FAILED_MS = 5000;

export async function edRepaint(redrawPanel) {
  if (S.busy) return edToast('Wait for the current job to finish');
  if (!window.confirm('Make all pictures again in this template’s style? This takes a few minutes.')) return;
  S.busy = true;
  clearPool();
  try {
    await makeAllFootage((stage) => edBusy(`New footage: ${stage}`));
    edToast('New footage ready');
  } catch (err) {
    edToast(err.message, FAILED_MS);
  }
  S.busy = false;
  edBusy('');
  edRefresh(true);
  redrawPanel?.();
}
