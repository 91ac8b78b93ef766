// Finds the speech runs of the loaded voiceover with the current step 1 settings.
import { num } from '../core/dom.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { safeAlign } from './captions.js';
import { analysisSettings, speechRuns, speechSummary } from './speech-runs.js';
import { drawWave } from './wave.js';

const NO_VOICE_YET = 'Load a voiceover first.';

export function analyze() {
  if (!S.env) {
    setStatus('vadStats', NO_VOICE_YET, 'warn');
    return;
  }
  S.runs = speechRuns(S.env, S.frameSec, analysisSettings(num('silenceFloor'), num('pauseGap')));
  const { text, kind } = speechSummary(S.runs, S.duration);
  setStatus('vadStats', text, kind);
  drawWave();
}

// The "Re-analyze" button: new runs, and captions re-cut over them when there is a transcript.
export function reanalyze() {
  analyze();
  if (S.env && S.transcript) safeAlign(false);
}
