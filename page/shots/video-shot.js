// An AI video clip for one shot, asked for from its shot-list row.
import { S } from '../core/state.js';
import { runAgnesVideos } from '../ai-video/agnes-videos.js';
import { renderRunning } from '../playback/render-control.js';
import { shotMsg } from './shot-list.js';

const WAIT = 'wait until the current job finishes.';
const MAKING = 'making an AI video clip for this shot — this takes a few minutes…';
const READY = 'AI video clip ready.';
const NOT_MADE = 'the AI video clip could not be made — see the AI footage step for the reason.';

export async function videoShot(i) {
  const scene = S.scenes[i];
  if (!scene) return;
  if (S.busy || renderRunning()) {
    shotMsg(i, WAIT, 'warn');
    return;
  }
  S.busy = true;
  try {
    shotMsg(i, MAKING);
    const { made } = await runAgnesVideos(null, false, [scene]);
    if (made > 0) shotMsg(i, READY, 'ok');
    else shotMsg(i, NOT_MADE, 'warn');
  } catch (error) {
    shotMsg(i, error.message, 'bad');
  } finally {
    S.busy = false;
  }
}
