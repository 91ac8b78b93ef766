// The captions panel's lines: a click jumps there, a double-click retypes the words in place.
import { S } from '../../core/state.js';
import { seekPreview } from '../../playback/seek.js';
import { renderCapList } from '../../voice/caption-list.js';
import { setCaptionText } from '../../voice/caption-text.js';
import { edPush } from '../history.js';
import { el } from '../props-fields.js';
import { edSelect } from '../selection.js';
import { edRedraw } from '../window.js';

const JUMP_IN = 0.05;

export function captionLineClicked(line) {
  const ci = Number(line.dataset.ci);
  const cap = S.captions[ci];
  if (!cap) return;
  seekPreview(cap.start + JUMP_IN);
  edSelect({ kind: 'cap', ci });
}

// Enter or leaving the field keeps the words (one undo step); Escape keeps the old ones.
export function retypeCaptionLine(line, redrawPanel) {
  const cap = S.captions[Number(line.dataset.ci)];
  const shown = line.querySelector('.edCapText');
  if (!cap || !shown) return;
  const field = el('input', { type: 'text', className: 'edCapField', value: cap.text });
  let done = false;
  const finish = (keep) => {
    if (done) return;
    done = true;
    if (keep && field.value.trim() !== cap.text) {
      edPush();
      if (setCaptionText(cap, field.value)) renderCapList();
      S.layoutCache.clear();
      edRedraw();
    }
    redrawPanel();
  };
  field.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' || e.key === 'Escape') {
      e.preventDefault();
      finish(e.key === 'Enter');
    }
    e.stopPropagation();
  });
  field.addEventListener('blur', () => finish(true));
  shown.replaceWith(field);
  field.focus();
  field.select();
}
