// The render progress bar and its two labels under the preview; other views mirror these.
import { showBar } from '../core/progress-bar.js';

const RENDER_BAR = { fill: 'progFill', left: 'elapsedLbl', right: 'remainLbl' };

export function showProgress(fraction, left, right) {
  showBar(RENDER_BAR, fraction, left, right);
}
