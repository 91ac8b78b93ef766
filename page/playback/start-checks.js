// What must be in place before a video can be made, checked in order. The real-time recording
// also needs the browser's recorder; each way names the step that makes the scenes it uses.
import { S } from '../core/state.js';
import { NO_VOICE } from '../voice/align.js';
import { renderRunning } from './render-control.js';

const ALREADY_RUNNING = 'A render is already running.';
const NO_FOOTAGE = 'There is no AI footage yet. Press “Make AI footage for all scenes” in step 5.';

const RUNNING = [renderRunning, ALREADY_RUNNING];
const EMPTY_POOL = [() => !S.pool.length, NO_FOOTAGE];

export const RECORD_CHECKS = [
  RUNNING,
  [() => typeof MediaRecorder === 'undefined',
    'This browser cannot record video. Use Google Chrome (or Microsoft Edge) on Windows.'],
  [() => typeof HTMLCanvasElement.prototype.captureStream !== 'function',
    'This browser cannot capture the canvas. Use Google Chrome.'],
  [() => !S.audioURL || !S.duration, NO_VOICE],
  [() => !S.scenes.length, 'There are no scenes yet. Paste the script and press “Align captions to audio”.'],
  EMPTY_POOL,
];

export const EXPORT_CHECKS = [
  RUNNING,
  [() => !S.audioFile || !S.duration, NO_VOICE],
  [() => !S.scenes.length, 'There are no scenes yet. Transcribe the voiceover first (step 2).'],
  EMPTY_POOL,
];

// The first problem's message, or '' when nothing stands in the way.
export function startBlocker(checks) {
  return checks.find(([fails]) => fails())?.[1] ?? '';
}
