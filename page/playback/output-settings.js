// The frame rate and video bit rate chosen in the settings, read the same way by the preview,
// the real-time recording and the fast export.
import { num } from '../core/dom.js';

const DEFAULT_FPS = 30;
const DEFAULT_KBITS = 6000;

export const chosenFps = () => num('fps', DEFAULT_FPS);
export const chosenVideoBits = () => num('bitrate', DEFAULT_KBITS) * 1000;
