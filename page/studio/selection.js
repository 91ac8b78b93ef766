// Picking on the Studio's picture and the selection box over what is picked.
import { previewPoint } from '../captions/preview-editing-geometry.js';
import { $ } from '../core/dom.js';
import { ED, S } from '../core/state.js';
import { layerBox } from '../layers/box.js';
import { previewCaptionBox } from '../playback/preview.js';
import { sceneAt } from '../scenes/scene-at.js';
import { captionAt } from '../voice/caption-at.js';
import { hitTest, layerShows } from './hit-test.js';
import { edSelLayer, edT } from './layers.js';
import { edPanelSelChanged } from './panels/panels.js';
import { edRenderProps } from './props.js';
import { edTlMarkSel } from './timeline/timeline.js';

// The caption box grows by this much on every side.
const CAPTION_PAD = 4;

// The pointer in canvas pixels, and k = shown size ÷ canvas size.
export function edPt(e) {
  const canvas = $('preview');
  const rect = canvas.getBoundingClientRect();
  return { ...previewPoint(rect, canvas.width, canvas.height, e.clientX, e.clientY), k: rect.width / canvas.width };
}

export function capVisible() {
  return !ED.capOff && S.captions.length > 0 && Boolean(captionAt(edT()));
}

export function edHitTest(point) {
  const canvas = $('preview');
  const t = edT();
  return hitTest(point, {
    t, W: canvas.width, H: canvas.height, layers: ED.layers,
    captions: capVisible() ? previewCaptionBox() : null,
    scene: sceneAt(t),
  });
}

export function edSelect(sel) {
  ED.sel = sel;
  edRenderProps();
  edPanelSelChanged();
  edTlMarkSel();
  edSelUpdate();
}

// The box's place in the frame's pixels, or null when nothing selected shows at the playhead.
function selBoxPlace(canvas) {
  const k = canvas.clientWidth / canvas.width;
  const L = edSelLayer();
  if (L && layerShows(L, edT())) {
    const { cx, cy, w, h } = layerBox(L, canvas.width, canvas.height);
    return { x: (cx - w / 2) * k, y: (cy - h / 2) * k, w: w * k, h: h * k, rot: L.rot || 0, turns: true };
  }
  const box = ED.sel?.kind === 'cap' && capVisible() ? previewCaptionBox() : null;
  if (!box) return null;
  return { x: box.x * k - CAPTION_PAD, y: box.y * k - CAPTION_PAD, w: box.w * k + 2 * CAPTION_PAD, h: box.h * k + 2 * CAPTION_PAD, rot: 0, turns: false };
}

export function edSelUpdate() {
  const box = $('edSel');
  const canvas = $('preview');
  if (!box || !canvas) return;
  const place = ED.open ? selBoxPlace(canvas) : null;
  box.hidden = !place;
  if (!place) return;
  Object.assign(box.style, {
    left: `${canvas.offsetLeft + place.x}px`,
    top: `${canvas.offsetTop + place.y}px`,
    width: `${place.w}px`,
    height: `${place.h}px`,
    transform: `rotate(${place.rot}deg)`,
  });
  box.classList.toggle('turns', place.turns);
}
