// The transcription progress bar of step 2 and its two labels.
import { showBar } from '../core/progress-bar.js';

const ASR_BAR = { fill: 'asrFill', left: 'asrLeft', right: 'asrRight' };

export function showAsrProgress(fraction, left, right) {
  showBar(ASR_BAR, fraction, left, right);
}
