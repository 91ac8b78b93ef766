// What the page shows while the pictures are encoded: bar, elapsed and remaining time, the
// status line, the stage text and the preview's time label.
import { fmtTime } from '../core/format.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { updateTimeLabel } from '../playback/preview.js';
import { showProgress } from '../playback/progress.js';
import { paceAt } from './export-plan.js';

// t: how far the video is made in order (what stopping now keeps); doneT: how much of it is made.
export function showExportProgress(t, endT, startedAt, stage, doneT = t) {
  const { elapsed, speed, left } = paceAt(t, endT, performance.now() - startedAt, doneT);
  showProgress(t / endT, `Elapsed ${fmtTime(elapsed)}`, `Remaining about ${fmtTime(left)}`);
  setStatus('renderStatus', `Exporting ${fmtTime(t)} of ${fmtTime(endT)} — ${speed.toFixed(1)}× real time.`);
  stage(`Exporting ${fmtTime(t)} / ${fmtTime(endT)}`);
  S.scrubT = t;
  updateTimeLabel();
}
