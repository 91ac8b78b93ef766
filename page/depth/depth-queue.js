// The depth queue: pictures get their depth maps one at a time in the background, and a render
// first waits until every moving picture it shows has one.
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { sleep } from '../core/timing.js';
import { yieldNow } from '../export/yield-now.js';
import { renderPoolGrid } from '../footage/pool-view.js';
import { redrawPreviewSoon } from '../playback/preview.js';
import { frameSettings } from '../render/frame-settings.js';
import { computeDepth, guessedDepth } from './depth-model.js';
import { motionReadyLine, waitingStage, waitingText } from './depth-plan.js';
import { motionPictures } from './wants-motion.js';

const STATUS = 'aiStatus';
const WAIT_STEP_MS = 300;

async function depthFor(item) {
  try {
    return await computeDepth(item);
  } catch {
    return guessedDepth(item);
  }
}

// Only one runner at a time; items that left the pool meanwhile are skipped.
export async function runDepthQueue() {
  if (S.depthBusy) return;
  S.depthBusy = true;
  try {
    while (S.depthQueue.length) {
      const item = S.depthQueue.shift();
      if (S.pool.includes(item)) item.depth = await depthFor(item);
      item.depthPending = false;
      renderPoolGrid();
      if (!S.playing && !S.rendering) redrawPreviewSoon();
      // The simple guess takes no worker round trip, so a long queue of them still lets the page breathe.
      // After the last item the runner ends at once: a map in place means the queue is idle.
      if (S.depthQueue.length) await yieldNow();
    }
  } finally {
    S.depthBusy = false;
  }
}

// Puts a picture without a depth map into the queue, once.
export function queueDepth(item) {
  if (item.kind !== 'image' || item.depth || item.depthPending) return;
  item.depthPending = true;
  S.depthQueue.push(item);
  runDepthQueue().catch((error) => console.warn('Sonavela: depth queue', error));
}

// Makes sure every moving picture a scene shows has its depth map before a render or an export;
// `stageCb` hears how far it is.
export async function waitForMotion(stageCb) {
  const pictures = motionPictures(S.pool, S.scenes, frameSettings().parallax);
  pictures.forEach(queueDepth);
  const counted = () => pictures.filter((item) => S.pool.includes(item));
  for (let left = counted(); left.some((item) => !item.depth); left = counted()) {
    const done = left.filter((item) => item.depth).length;
    setStatus(STATUS, waitingText(done, left.length));
    stageCb?.(waitingStage(done, left.length));
    await sleep(WAIT_STEP_MS);
  }
  const moving = counted();
  if (!moving.length) return;
  const line = motionReadyLine(moving.length, moving.filter((item) => item.depthKind === 'simple').length, S.depthErr);
  setStatus(STATUS, line.text, line.kind);
}
