// What must be in place before a real-time recording can start, checked in this order.
import { S } from '../core/state.js';

export const ALREADY_RUNNING = 'A render is already running.';

const CHECKS = [
  [() => typeof MediaRecorder === 'undefined',
    'This browser cannot record video. Use Google Chrome (or Microsoft Edge) on Windows.'],
  [() => typeof HTMLCanvasElement.prototype.captureStream !== 'function',
    'This browser cannot capture the canvas. Use Google Chrome.'],
  [() => !S.audioURL || !S.duration, 'Choose the voiceover in step 1 first.'],
  [() => !S.scenes.length, 'There are no scenes yet. Paste the script and press “Align captions to audio”.'],
  [() => !S.pool.length, 'There is no AI footage yet. Press “Make AI footage for all scenes” in step 5.'],
];

// The first problem's message, or '' when the recording can start.
export function recordBlocker() {
  return CHECKS.find(([fails]) => fails())?.[1] ?? '';
}
