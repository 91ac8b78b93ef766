// The timeline's tool bar (split, delete, duplicate, snapping, zoom) and its scrolling and sizing.
import { $, num, on } from '../../core/dom.js';
import { ED } from '../../core/state.js';
import { edDelete, edDuplicate, edSplit } from '../edit-actions.js';
import { edT } from '../layers.js';
import { wireTimelinePointer } from './press.js';
import { edRenderTimeline, TL, tlFitPxs, tlScrolled, tlSetZoomForPxs } from './timeline.js';
import { scrollKeeping, stepZoom } from './zoom.js';

// Draws at slider value z keeping the playhead where it was on screen.
function zoomTo(z) {
  const scroll = $('tlScroll');
  const t = edT();
  const offset = t * TL.pxs - scroll.scrollLeft;
  $('tlZoom').value = String(z);
  edRenderTimeline();
  scroll.scrollLeft = scrollKeeping(t, TL.pxs, offset);
  tlScrolled();
}

function fit() {
  tlSetZoomForPxs(tlFitPxs());
  edRenderTimeline();
  $('tlScroll').scrollLeft = 0;
  tlScrolled();
}

export function wireTimeline() {
  on('tlSplit', 'click', edSplit);
  on('tlDelete', 'click', edDelete);
  on('tlDup', 'click', edDuplicate);
  on('tlSnap', 'change', (e) => { ED.snap = e.target.checked; });
  on('tlZoom', 'input', (e) => zoomTo(Number(e.target.value)));
  on('tlZoomIn', 'click', () => zoomTo(stepZoom(num('tlZoom', 50), 1)));
  on('tlZoomOut', 'click', () => zoomTo(stepZoom(num('tlZoom', 50), -1)));
  on('tlFit', 'click', fit);
  on('tlScroll', 'scroll', tlScrolled);
  new ResizeObserver(() => ED.open && edRenderTimeline()).observe($('tlScroll'));
  wireTimelinePointer();
}
