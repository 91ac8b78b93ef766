// The "Transcribe voiceover" button of step 2.
import { on } from '../core/dom.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { updatePoolStatus } from '../footage/pool-view.js';
import { transcribeAndAlign } from './transcribe-and-align.js';

const FOOTAGE_REASSIGNED = 'Scenes rebuilt and footage re-assigned.';
const SCENES_READY = 'Scenes are ready. Now press “Make AI footage for all scenes” in step 5.';

async function transcribeClicked() {
  if (S.busy || S.rendering) return;
  S.busy = true;
  try {
    if (!(await transcribeAndAlign())) return;
    // Refreshed first, so the message below is the one that stays.
    updatePoolStatus();
    if (S.pool.length) setStatus('poolStatus', FOOTAGE_REASSIGNED, 'ok');
    else setStatus('poolStatus', SCENES_READY);
  } catch (error) {
    setStatus('alignStatus', `Transcription stopped: ${error.message}`, 'bad');
  } finally {
    S.busy = false;
  }
}

export function wireTranscription() {
  on('alignBtn', 'click', transcribeClicked);
}
