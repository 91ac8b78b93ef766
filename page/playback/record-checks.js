// What must be in place before a real-time recording can start, checked in this order.
import { S } from '../core/state.js';
import { NO_VOICE } from '../voice/align.js';
import { renderCtl } from './render-control.js';

export const ALREADY_RUNNING = 'A render is already running.';
export const NO_FOOTAGE = 'There is no AI footage yet. Press “Make AI footage for all scenes” in step 5.';

const CHECKS = [
  [() => typeof MediaRecorder === 'undefined',
    'This browser cannot record video. Use Google Chrome (or Microsoft Edge) on Windows.'],
  [() => typeof HTMLCanvasElement.prototype.captureStream !== 'function',
    'This browser cannot capture the canvas. Use Google Chrome.'],
  [() => !S.audioURL || !S.duration, NO_VOICE],
  [() => !S.scenes.length, 'There are no scenes yet. Paste the script and press “Align captions to audio”.'],
  [() => !S.pool.length, NO_FOOTAGE],
];

// Either way of making the video is running or getting ready.
export function renderRunning() {
  return S.rendering || renderCtl.starting;
}

// The first problem's message, or '' when the recording can start.
export function recordBlocker() {
  return CHECKS.find(([fails]) => fails())?.[1] ?? '';
}
