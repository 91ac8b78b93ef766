// Step 4's photo controls: choosing, dropping and removing the presenter photo.
import { on } from '../core/dom.js';
import { wireFilePick } from '../core/drop.js';
import { clearPresenter, loadPresenter } from './load-photo.js';

export function wirePresenter() {
  wireFilePick('presInput', 'presDrop', loadPresenter);
  on('presClear', 'click', clearPresenter);
}
