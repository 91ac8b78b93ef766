// How both ways of making the video start: the checks, one start at a time, the same first steps,
// and a first frame that can still be read back. A failure on the way shows in the status line.
import { ensureFonts } from '../captions/ensure-fonts.js';
import { setStatus } from '../core/status.js';
import { waitForMotion } from '../depth/depth-queue.js';
import { stopPreview } from './play.js';
import { applyFrameSize } from './preview.js';
import { renderCtl } from './render-control.js';
import { startBlocker } from './start-checks.js';

const STATUS = 'renderStatus';
const FONTS_LOADING = 'Loading caption fonts…';

// A failure before the video is under way, whose message the status line shows.
export class StartFailure extends Error {}

export function failStart(message) {
  throw new StartFailure(message);
}

// The preview stops, the canvas takes the frame size, the caption fonts load and every moving
// picture gets its depth map, so the first frame already looks like all the others. `stageCb`
// hears how far the depth maps are.
export async function readyToRender(stageCb) {
  stopPreview();
  applyFrameSize();
  setStatus(STATUS, FONTS_LOADING);
  await ensureFonts();
  await waitForMotion(stageCb);
}

// Read back after the first frame is drawn: a canvas holding footage from a site that forbids
// reading it can never become a file, so nothing starts.
export function assertCanvasReadable(ctx, lockedMessage) {
  try {
    ctx.getImageData(0, 0, 1, 1);
  } catch {
    failStart(lockedMessage);
  }
}

// The start lock is held while `prepare` runs and until `begin(session)` has switched the render
// state on in its first synchronous steps, so a second start is refused all the way through.
async function underStartLock(prepare, begin) {
  renderCtl.starting = true;
  try {
    const session = await prepare();
    return session && begin(session);
  } finally {
    renderCtl.starting = false;
  }
}

// Runs the checks, then `prepare()`, then `begin(session)`, whose result it returns; `prepare`
// answers null when this way cannot run at all, and the result is then null too.
export async function startRender(checks, prepare, begin) {
  try {
    const blocker = startBlocker(checks);
    if (blocker) failStart(blocker);
    return await underStartLock(prepare, begin);
  } catch (err) {
    if (err instanceof StartFailure) setStatus(STATUS, err.message, 'bad');
    throw err;
  }
}
