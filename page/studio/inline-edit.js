// Editing words in place on the Studio's picture: a text layer's text, a comment or coin sticker's
// words, or the caption at the playhead.
import { $, on } from '../core/dom.js';
import { stopPreview } from '../playback/play.js';
import { captionAt } from '../voice/caption-at.js';
import { renderCapList } from '../voice/caption-list.js';
import { setCaptionText } from '../voice/caption-text.js';
import { dropDrawnCache } from './drawn-cache.js';
import { edPush } from './history.js';
import { edT } from './layers.js';
import { edRefresh } from './window.js';

const EDGE = 4;
const LEAST_WIDTH = 220;
const FRAME_ROOM = 8;

// What the open box edits: { L } or { cap }; null while closed.
let editing = null;

export function edInlineEdit(L) {
  stopPreview();
  const cap = L ? null : captionAt(edT());
  if (!L && !cap) return;
  const box = $('edInline');
  const sel = $('edSel');
  editing = L ? { L } : { cap };
  box.value = L ? L.text ?? '' : cap.words.map((w) => w.w).join(' ');
  const shown = !sel.hidden;
  const frameW = $('edFrame').clientWidth;
  Object.assign(box.style, {
    left: `${Math.max(EDGE, shown ? sel.offsetLeft : 0)}px`,
    top: `${Math.max(EDGE, shown ? sel.offsetTop : 0)}px`,
    width: `${Math.min(frameW - FRAME_ROOM, Math.max(LEAST_WIDTH, shown ? sel.offsetWidth : 0))}px`,
  });
  box.hidden = false;
  box.focus();
  box.select();
}

function close(keep) {
  const was = editing;
  if (!was) return;
  editing = null;
  const box = $('edInline');
  if (keep) {
    edPush();
    if (was.L) {
      was.L.text = box.value;
      dropDrawnCache(was.L);
    } else if (setCaptionText(was.cap, box.value)) {
      renderCapList();
    }
  }
  box.hidden = true;
  edRefresh(true);
}

// Enter keeps the words; in a layer's text Shift+Enter starts a new line instead.
function onKey(e) {
  if (e.key === 'Escape') {
    e.preventDefault();
    close(false);
  } else if (e.key === 'Enter' && !(e.shiftKey && editing?.L)) {
    e.preventDefault();
    close(true);
  }
}

export function wireInlineBox() {
  on('edInline', 'keydown', onKey);
  on('edInline', 'blur', () => close(true));
}
