// One request to a model worker, answered by its reply message. A worker that stays silent for
// `idleMs` (progress counts as a sign of life) or crashes fails the request.
import { asrWorker } from './speech-worker.js';

const LOAD_TYPES = new Set(['load', 'loadDepth', 'loadMatte']);
const STOPPED = 'the speech engine stopped responding';
const CRASHED = 'the speech engine crashed';

// The buffer handed over instead of copied: the samples of a `run`, the picture of the others.
function transferOf(msg) {
  if (msg.audio) return [msg.audio.buffer];
  if (msg.data) return [msg.data.buffer];
  return [];
}

export function asrCall(msg, onEvent, idleMs, worker) {
  const target = worker ?? asrWorker;
  return new Promise((resolve, reject) => {
    let timer = null;
    const finish = (settle, value) => {
      target.removeEventListener('message', onMessage);
      target.removeEventListener('error', onError);
      clearTimeout(timer);
      settle(value);
    };
    const restartTimer = () => {
      clearTimeout(timer);
      timer = setTimeout(() => finish(reject, new Error(STOPPED)), idleMs);
    };
    function onMessage(e) {
      restartTimer();
      const reply = e.data ?? {};
      if (reply.type === 'dl') onEvent?.(reply);
      else if (reply.type === 'error') finish(reject, new Error(reply.message));
      else if (LOAD_TYPES.has(msg.type) ? reply.type === 'ready' : reply.type === 'result' && reply.id === msg.id) {
        finish(resolve, reply);
      }
    }
    function onError(e) {
      e.preventDefault();
      finish(reject, new Error(e.message || CRASHED));
    }
    target.addEventListener('message', onMessage);
    target.addEventListener('error', onError);
    restartTimer();
    target.postMessage(msg, transferOf(msg));
  });
}
