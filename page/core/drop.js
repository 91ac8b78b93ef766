// Makes an element a drop zone for one file, or for all the files dropped on it.
import { on } from './dom.js';

export function wireDrop(id, handler) {
  wireDropFiles(id, (files) => handler(files[0]));
}

export function wireDropFiles(id, handler) {
  const zone = on(id, 'dragover', (e) => {
    e.preventDefault();
    zone.classList.add('over');
  });
  if (!zone) return;
  zone.addEventListener('dragleave', () => zone.classList.remove('over'));
  zone.addEventListener('drop', (e) => {
    e.preventDefault();
    zone.classList.remove('over');
    const files = [...(e.dataTransfer?.files ?? [])];
    if (files.length) handler(files);
  });
}

// A file input and its drop zone, both handing over all the files chosen, in order. The input is
// cleared after each choice so that choosing the same file again loads it again.
export function wireFilesPick(inputId, zoneId, handler) {
  const input = on(inputId, 'change', () => {
    const files = [...(input.files ?? [])];
    input.value = '';
    handler(files);
  });
  wireDropFiles(zoneId, handler);
}

// The same for one file: the first one chosen.
export function wireFilePick(inputId, zoneId, handler) {
  wireFilesPick(inputId, zoneId, (files) => handler(files[0]));
}
