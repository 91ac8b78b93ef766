// Step 9's "Reset graphics card": speech recognition tries the card again after it failed once.
import { on } from '../core/dom.js';
import { resetGpuCheck } from './gpu.js';

const LABEL = 'Reset graphics card';
const DONE_LABEL = 'Done — it will be tried again';
const DONE_MS = 3000;

export function wireGpuReset() {
  let restore = null;
  on('resetGpu', 'click', (e) => {
    resetGpuCheck();
    const button = e.currentTarget;
    button.textContent = DONE_LABEL;
    // A second press keeps the answer up for the full time again.
    clearTimeout(restore);
    restore = setTimeout(() => { button.textContent = LABEL; }, DONE_MS);
  });
}
