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
