// The pause every picture request waits out after a service said it was busy. It is looked at
// again at least every 2 seconds, so a pause lengthened meanwhile is honoured.
import { pause } from '../ai/pause.js';
import { AI } from '../footage/ai-state.js';

const LOOK_AGAIN_MS = 2000;

export async function aiCooldown() {
  for (let left = AI.coolUntil - Date.now(); left > 0; left = AI.coolUntil - Date.now()) {
    await pause(Math.min(left, LOOK_AGAIN_MS));
  }
}
