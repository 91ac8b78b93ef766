// Step 4's photo controls: choosing, dropping and removing the presenter photo.
import { on } from '../core/dom.js';
import { wireDrop } from '../core/drop.js';
import { clearPresenter, loadPresenter } from './load-photo.js';

export function wirePresenter() {
  const input = on('presInput', 'change', () => {
    const file = input.files?.[0];
    // Cleared so that choosing the same file again loads it again.
    input.value = '';
    loadPresenter(file);
  });
  wireDrop('presDrop', loadPresenter);
  on('presClear', 'click', clearPresenter);
}
