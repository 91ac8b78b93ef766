// The pointer on the Studio's picture: picking, the drags that move, resize and turn layers or
// move and resize the captions, wheel resizing and double-click editing.
import { $, num } from '../core/dom.js';
import { clamp } from '../core/numbers.js';
import { setControls } from '../core/set-controls.js';
import { ED, S } from '../core/state.js';
import { layerBox } from '../layers/box.js';
import { frameControlsChanged, previewCaptionBox } from '../playback/preview.js';
import { currentTemplate } from '../render/frame-settings.js';
import { angleAround, capMoveTo, capScaleTo, dragStarted, moveTo, scaleTo, turnTo } from './drag-math.js';
import { edPush } from './history.js';
import { edInlineEdit } from './inline-edit.js';
import { edSelLayer } from './layers.js';
import { edRenderProps } from './props.js';
import { edHitTest, edPt, edSelect } from './selection.js';
import { edRedraw } from './window.js';
import { WORDS_STICKERS } from '../stickers/table.js';

const WHEEL_GROW = 1.05;
const WHEEL_SHRINK = 0.95;

function showGuides(vertical, horizontal) {
  $('edGuideV').hidden = !vertical;
  $('edGuideH').hidden = !horizontal;
}

// Pointer moves come faster than frames: one redraw per display frame. Caption drags change
// frame controls, so their settings are read again.
let redrawQueued = false;
let readSettings = false;
function redrawSoon(settingsChanged) {
  readSettings ||= settingsChanged;
  if (redrawQueued) return;
  redrawQueued = true;
  requestAnimationFrame(() => {
    redrawQueued = false;
    if (readSettings) frameControlsChanged();
    readSettings = false;
    edRedraw();
  });
}

function capture(el, e) {
  try {
    el.setPointerCapture(e.pointerId);
  } catch {
    // A refused capture only means the drag ends when the pointer leaves.
  }
  e.preventDefault();
}

function canvasSize() {
  const canvas = $('preview');
  return { W: canvas.width, H: canvas.height };
}

function onPickDown(e) {
  if (e.button !== 0 || S.rendering) return;
  const p = edPt(e);
  const hit = edHitTest(p);
  edSelect(hit);
  if (hit?.kind === 'layer') {
    const L = edSelLayer();
    ED.drag = { mode: 'move', x: p.x, y: p.y, L, lx: L.x ?? 0.5, ly: L.y ?? 0.5, pushed: false };
  } else if (hit?.kind === 'cap') {
    const box = previewCaptionBox();
    ED.drag = { mode: 'capMove', x: p.x, y: p.y, centre: box.y + box.h / 2, shift: num('ovX', 0), ...canvasSize(), pushed: false };
  } else {
    return;
  }
  capture(e.currentTarget, e);
}

function captionSize() {
  return num('ovSize', 0) || Math.round(currentTemplate().size * 1000) / 10;
}

function onHandleDown(e) {
  const handle = e.target.closest('[data-h]');
  if (!handle || e.button !== 0 || S.rendering) return;
  const p = edPt(e);
  const L = edSelLayer();
  const box = previewCaptionBox();
  if (L) {
    const { W, H } = canvasSize();
    const { cx, cy } = layerBox(L, W, H);
    ED.drag = {
      mode: handle.dataset.h === 'rot' ? 'rot' : 'scale', x: p.x, y: p.y, L, cx, cy, w: L.w ?? 0.3, rot: L.rot || 0,
      dist: Math.hypot(p.x - cx, p.y - cy), angle: angleAround(cx, cy, p), pushed: false,
    };
  } else if (ED.sel?.kind === 'cap' && box) {
    const cx = box.x + box.w / 2;
    const cy = box.y + box.h / 2;
    ED.drag = { mode: 'capScale', x: p.x, y: p.y, cx, cy, size: captionSize(), dist: Math.hypot(p.x - cx, p.y - cy), pushed: false };
  } else {
    return;
  }
  e.stopPropagation();
  capture(handle, e);
}

const DRAGS = {
  move(d, p, e) {
    const { W, H } = canvasSize();
    const to = moveTo(d, p, W, H, ED.snap && !e.altKey);
    d.L.x = to.x;
    d.L.y = to.y;
    showGuides(to.guideV, to.guideH);
  },
  scale(d, p) {
    d.L.w = scaleTo(d, p);
  },
  rot(d, p) {
    d.L.rot = turnTo(d, p);
  },
  capMove(d, p) {
    const to = capMoveTo(d, p);
    setControls({ ovPos: to.ovPos, ovX: to.ovX });
    S.layoutCache.clear();
    showGuides(to.guideV, false);
    return true;
  },
  capScale(d, p) {
    setControls({ ovSize: capScaleTo(d, p) });
    S.layoutCache.clear();
    return true;
  },
};

function onMove(e) {
  const d = ED.drag;
  if (!d || !ED.open) return;
  const p = edPt(e);
  if (!d.pushed) {
    if (!dragStarted(d, p)) return;
    edPush();
    d.pushed = true;
  }
  showGuides(false, false);
  redrawSoon(Boolean(DRAGS[d.mode]?.(d, p, e)));
}

function onUp() {
  const d = ED.drag;
  if (!d) return;
  ED.drag = null;
  showGuides(false, false);
  if (!d.pushed) return;
  edRenderProps();
  edRedraw();
}

function onWheel(e) {
  const L = edSelLayer();
  if (!L || !(e.ctrlKey || e.shiftKey)) return;
  e.preventDefault();
  // With Shift held the browser may turn the wheel sideways.
  const delta = e.deltaY || e.deltaX;
  if (!delta) return;
  edPush(true);
  L.w = clamp((L.w ?? 0.3) * (delta < 0 ? WHEEL_GROW : WHEEL_SHRINK), 0.02, 3);
  edRedraw();
}

function onDoubleClick(e) {
  const hit = edHitTest(edPt(e));
  if (hit?.kind === 'cap') {
    edInlineEdit();
    return;
  }
  // The press before the double-click selected what it hit.
  const L = hit?.kind === 'layer' ? edSelLayer() : null;
  if (!L) return;
  if (L.type === 'text' || (L.type === 'sticker' && WORDS_STICKERS.has(L.kind))) edInlineEdit(L);
}

export function wirePicturePointer() {
  const hit = $('edHit');
  const sel = $('edSel');
  hit.addEventListener('pointerdown', onPickDown);
  sel.addEventListener('pointerdown', onHandleDown);
  for (const el of [hit, sel]) {
    el.addEventListener('pointermove', onMove);
    el.addEventListener('pointerup', onUp);
    el.addEventListener('pointercancel', onUp);
    el.addEventListener('wheel', onWheel, { passive: false });
  }
  hit.addEventListener('dblclick', onDoubleClick);
}
