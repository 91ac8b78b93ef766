// Makes an element a drop zone for one file.
import { on } from './dom.js';

export function wireDrop(id, handler) {
  const zone = on(id, 'dragover', (e) => {
    e.preventDefault();
    zone.classList.add('over');
  });
  if (!zone) return;
  zone.addEventListener('dragleave', () => zone.classList.remove('over'));
  zone.addEventListener('drop', (e) => {
    e.preventDefault();
    zone.classList.remove('over');
    const file = e.dataTransfer?.files?.[0];
    if (file) handler(file);
  });
}

// A file input and its drop zone, both handing over one file. The input is cleared after each
// choice so that choosing the same file again loads it again.
export function wireFilePick(inputId, zoneId, handler) {
  const input = on(inputId, 'change', () => {
    const file = input.files?.[0];
    input.value = '';
    handler(file);
  });
  wireDrop(zoneId, handler);
}
