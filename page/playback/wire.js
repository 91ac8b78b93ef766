// Step 7's playback and render controls, and the volumes of step 1.
import { on } from '../core/dom.js';
import { lsSet } from '../core/storage.js';
import { togglePreview, stopPreview } from './play.js';
import { produceVideo } from './produce.js';
import { stopRendering } from './render-control.js';
import { wireSeeking } from './seek.js';
import { initVolumes } from './volumes.js';

const STORED_CHOICES = [['makeMode', 'sonavela.makeMode'], ['outRes', 'sonavela.outRes']];

export function wirePlayback() {
  initVolumes();
  wireSeeking();
  on('playBtn', 'click', togglePreview);
  on('audioEl', 'ended', stopPreview);
  // A failure is already on screen in the status line.
  on('renderBtn', 'click', () => produceVideo().catch(() => {}));
  on('stopBtn', 'click', stopRendering);
  for (const [id, key] of STORED_CHOICES) on(id, 'change', (e) => lsSet(key, e.target.value));
}
