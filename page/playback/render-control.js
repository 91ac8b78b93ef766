// The running render's control record, shared by the real-time render and the fast export so the
// stop button reaches whichever runs. `renderCtl.current` is `{ finish(why) }` or null; `starting`
// is set while either gets ready, before the render state is on, so a second start is refused.
import { S } from '../core/state.js';

export const renderCtl = { current: null, starting: false };

// Either way of making the video is running or getting ready.
export function renderRunning() {
  return Boolean(S.rendering || renderCtl.starting);
}

// Ends the running render early: the recording saves what it recorded, the export what it made.
export function stopRendering() {
  if (S.rendering) renderCtl.current?.finish('stopped');
}
