// Making the video: the fast export where the browser has the encoders it needs and the user
// chose it, otherwise the real-time recording.
import { val } from '../core/dom.js';
import { fastExport } from '../export/fast-export.js';
import { render } from './realtime-render.js';

export function canFastExport() {
  return typeof VideoEncoder === 'function' && typeof AudioEncoder === 'function'
    && typeof VideoFrame === 'function' && typeof AudioData === 'function'
    && typeof (window.OfflineAudioContext || window.webkitOfflineAudioContext) === 'function';
}

// `stageCb`, when given, receives short progress texts.
export function produceVideo(stageCb) {
  return val('makeMode', 'fast') === 'fast' && canFastExport() ? fastExport(stageCb) : render(stageCb);
}
