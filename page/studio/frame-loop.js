// The Studio's per-frame loop while it is open: the time label, the play button's icon, the
// timeline's playhead, and the selection box following playback.
import { $ } from '../core/dom.js';
import { fmtTime } from '../core/format.js';
import { ED, S } from '../core/state.js';
import { setIcon } from './icons.js';
import { edDur, edT } from './layers.js';
import { edPanelTick } from './panels/panels.js';
import { edSelUpdate } from './selection.js';
import { edStartTick } from './start-screen.js';
import { edTlPlayhead } from './timeline/timeline.js';

const SEL_EVERY_MS = 60;
let selPlacedAt = 0;

function tick(now) {
  if (!ED.open) return;
  const time = $('edTime');
  const label = `${fmtTime(edT())} / ${fmtTime(edDur())}`;
  // Written only when it changes: the label is read every frame but changes once a second.
  if (time && time.textContent !== label) time.textContent = label;
  const play = $('edPlay');
  const icon = S.playing ? 'pause' : 'play';
  if (play && play.dataset.ic !== icon) setIcon(play, icon);
  const moving = S.playing || S.rendering;
  edTlPlayhead(edT(), moving);
  if (moving && now - selPlacedAt >= SEL_EVERY_MS) {
    selPlacedAt = now;
    edSelUpdate();
  }
  edPanelTick();
  if (!$('edStart')?.hidden) edStartTick();
  ED.loopId = requestAnimationFrame(tick);
}

export function startFrameLoop() {
  cancelAnimationFrame(ED.loopId);
  ED.loopId = requestAnimationFrame(tick);
}

export function stopFrameLoop() {
  cancelAnimationFrame(ED.loopId);
  ED.loopId = 0;
}
