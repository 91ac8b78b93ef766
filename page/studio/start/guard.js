// While a job runs, the screen's choices and drop zones change nothing: a voice or a niche
// changed under a running step would pull the captions or scenes from under it.
import { S } from '../../core/state.js';
import { edToast } from '../notes.js';

export const WAIT = 'Wait for the current job to finish';

let running = false;

export function setRunning(on) {
  running = on;
}

export function jobRunning() {
  return running || S.busy || S.rendering;
}

// `handler` runs only while no job does; otherwise the user is told to wait.
export function whenIdle(handler) {
  return (...args) => {
    if (jobRunning()) {
      edToast(WAIT);
      return undefined;
    }
    return handler(...args);
  };
}
