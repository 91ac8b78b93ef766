// The Studio's timeline: its drawing, its marks of the selection and its playhead. `TL.pxs` is
// pixels per second of the drawn timeline. Only the visible span is drawn, on one canvas that
// stays in view while the drawn area scrolls under it.
import { $, num } from '../../core/dom.js';
import { clamp } from '../../core/numbers.js';
import { ED, S } from '../../core/state.js';
import { poolItem } from '../../scenes/pool-item.js';
import { setIcon } from '../icons.js';
import { edDur, edT } from '../layers.js';
import { drawAudio, drawLayerRow, drawRows, drawRulerTicks, drawSceneRow } from './draw.js';
import { hitAt, layerLabel, layerLook, layerRowsShown, rowAtY, rowGeometry, TL_H } from './layout.js';
import { rulerTicks } from './ruler-ticks.js';
import { snapPointList, snapTime } from './snap.js';
import { itemThumb } from './thumbs.js';
import { fitPxs, pxsFromZoom, zoomForPxs, zoomRange } from './zoom.js';

export { layerLabel, TL_H };

export const TL = { pxs: 40 };
// Drawing room after the project's end.
const TAIL_PX = 60;
const CAPTIONS_TIP = 'Show / hide captions';
const CUT_TIP = 'Drag to change the cut · click the diamond for a transition';
// Playback keeps the playhead this far into the view when it scrolls.
const FOLLOW_LEAD = 0.1;

// What the last drawing used: the scroll, the visible width and the row geometry.
const view = { x0: 0, top: 0, width: 0, g: rowGeometry(1), drawn: false };
// The scene marked as a drop target while a scene is dragged.
let dropScene = null;
let playheadX = NaN;

export function tlFitPxs() {
  return fitPxs($('tlScroll')?.clientWidth, edDur());
}
export function tlRange() {
  return zoomRange(tlFitPxs());
}
export function tlPxsFromZoom() {
  return pxsFromZoom(num('tlZoom', 50), tlRange());
}
export function tlSetZoomForPxs(pxs) {
  const slider = $('tlZoom');
  if (slider) slider.value = String(zoomForPxs(pxs, tlRange()));
}

export function overRows() {
  return layerRowsShown(ED.layers);
}

function selection() {
  const sel = ED.sel;
  return {
    selLayer: sel?.kind === 'layer' ? sel.id : null,
    selScene: sel?.kind === 'scene' ? sel.i : null,
    selCaption: sel?.kind === 'cap' ? sel.ci : null,
  };
}

function project() {
  const items = new Map(S.pool.map((item) => [item.id, item]));
  return {
    layers: ED.layers,
    captions: ED.capOff ? null : S.captions,
    scenes: S.scenes,
    thumbOf: (scene) => itemThumb(items.get(scene.itemId) ?? poolItem(scene.itemId)),
    ...selection(),
    drop: dropScene,
    env: S.env,
    D: edDur(),
  };
}

const frameView = () => ({ ...view, pxs: TL.pxs });

// Many small drawings a frame: a canvas kept in memory draws them faster than one on the
// graphics card, where each drawing is a command of its own.
function canvasContext(canvas) {
  return canvas.getContext('2d', { willReadFrequently: true });
}

function sizeCanvas(canvas, width, height) {
  const dpr = window.devicePixelRatio || 1;
  const w = Math.max(1, Math.round(width * dpr));
  const h = Math.round(height * dpr);
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
  }
  const ctx = canvasContext(canvas);
  ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
  return ctx;
}

// The rows of the visible span, drawn again as they are.
export function tlDrawRows() {
  const canvas = $('tlCanvas');
  if (!view.drawn || !canvas) return;
  drawRows(sizeCanvas(canvas, view.width, view.g.height), frameView(), project());
}

// Drags move their blocks in place: only the row they change is drawn again.
export function tlDrawLayerRow(row) {
  const canvas = $('tlCanvas');
  if (view.drawn && canvas) drawLayerRow(canvasContext(canvas), frameView(), project(), row);
}

export function tlDrawSceneRow() {
  const canvas = $('tlCanvas');
  if (view.drawn && canvas) drawSceneRow(canvasContext(canvas), frameView(), project());
}

export function edDrawAudioTrack() {
  const canvas = $('tlCanvas');
  if (!view.drawn || !canvas) return;
  drawAudio(canvasContext(canvas), frameView(), S.env, edDur());
}

export function edDrawRuler() {
  const ruler = $('tlRuler');
  if (!view.drawn || !ruler) return;
  drawRulerTicks(sizeCanvas(ruler, view.width, TL_H.ruler), view.width, rulerTicks(view.x0, view.width, TL.pxs));
  placePlayhead(edT(), true);
}

// Written only when they change: the headers are placed again on every drawing.
function headIcon(el, icon) {
  if (el.dataset.ic !== icon) setIcon(el, icon);
}

function headClass(el, name) {
  if (el.className !== name) el.className = name;
}

// One header per row: a layer row shows its first layer's icon, an empty one a plus.
function renderHeads(rows) {
  const heads = $('tlHeads');
  const wanted = rows + 3;
  while (heads.children.length > wanted) heads.firstElementChild.remove();
  while (heads.children.length < wanted) {
    const head = document.createElement('div');
    head.className = 'tlHead tlLayerHead';
    heads.prepend(head);
  }
  const list = [...heads.children];
  for (let k = 0; k < rows; k++) {
    const row = rows - 1 - k;
    const first = ED.layers.find((L) => (L.row ?? 0) === row);
    headIcon(list[k], first ? layerLook(first).icon : 'plus');
  }
  const [cap, scenes, audio] = list.slice(rows);
  headClass(cap, 'tlHead tlCapHead');
  if (!cap.firstElementChild) {
    const button = document.createElement('button');
    Object.assign(button, { type: 'button', id: 'tlCapBtn', className: 'tlCapBtn', title: CAPTIONS_TIP });
    button.setAttribute('aria-label', CAPTIONS_TIP);
    setIcon(button, 'cc');
    cap.append(button);
  }
  cap.firstElementChild.classList.toggle('off', ED.capOff);
  headClass(scenes, 'tlHead tlSceneHead');
  headIcon(scenes, 'film');
  headClass(audio, 'tlHead tlAudioHead');
  headIcon(audio, 'mic');
}

export function edRenderTimeline() {
  const scroll = $('tlScroll');
  if (!ED.open || !scroll) return;
  TL.pxs = tlPxsFromZoom();
  // A drag keeps the rows it started with, so rows added or dropped at the top do not slide
  // the rows under a pointer that stands still.
  const rows = ED.drag?.rows ?? overRows();
  view.g = rowGeometry(rows);
  const area = $('tlArea');
  area.style.width = `${Math.ceil(edDur() * TL.pxs) + TAIL_PX}px`;
  area.style.height = `${view.g.height}px`;
  renderHeads(rows);
  view.width = scroll.clientWidth;
  view.x0 = scroll.scrollLeft;
  view.top = scroll.scrollTop;
  view.drawn = true;
  tlDrawRows();
  edDrawRuler();
}

// Marks the selected block; on a canvas that is the visible rows drawn again.
export function edTlMarkSel() {
  tlDrawRows();
}

export function tlMarkDrop(i) {
  if (dropScene === i) return;
  dropScene = i;
  tlDrawRows();
}

// After a scroll: headers follow the rows, the ruler and the rows are drawn for the new span.
export function tlScrolled() {
  const scroll = $('tlScroll');
  if (!view.drawn || (scroll.scrollLeft === view.x0 && scroll.scrollTop === view.top)) return;
  view.x0 = scroll.scrollLeft;
  view.top = scroll.scrollTop;
  $('tlHeads').scrollTop = view.top;
  tlDrawRows();
  edDrawRuler();
}

function placePlayhead(t, always) {
  const x = t * TL.pxs;
  if (!always && x === playheadX) return;
  playheadX = x;
  $('tlPh').style.transform = `translateX(${x}px)`;
  $('tlPhHead').style.transform = `translateX(${x - view.x0}px)`;
}

// The playhead line at time t; while `follow`, the view scrolls to keep it in sight.
export function edTlPlayhead(t, follow) {
  if (!view.drawn) return;
  placePlayhead(t, false);
  const x = t * TL.pxs;
  if (follow && (x < view.x0 || x > view.x0 + view.width - TL_H.head)) {
    $('tlScroll').scrollLeft = Math.max(0, x - view.width * FOLLOW_LEAD);
    tlScrolled();
  }
}

// Where the pointer is over the drawn area, in its own pixels.
function areaPoint(e) {
  const box = $('tlArea').getBoundingClientRect();
  return { x: e.clientX - box.left, y: e.clientY - box.top };
}

export function tlTime(e) {
  return clamp(areaPoint(e).x / TL.pxs, 0, edDur());
}

export function tlHit(e) {
  const { x, y } = areaPoint(e);
  return hitAt(x, y, { layers: ED.layers, captions: ED.capOff ? null : S.captions, scenes: S.scenes, pxs: TL.pxs, g: view.g });
}

// The layer row under the pointer, or null off the layer rows.
export function tlRowAt(e) {
  return rowAtY(areaPoint(e).y, view.g);
}

export function tlTip(hit) {
  if (hit?.kind === 'layer') return layerLabel(ED.layers.find((L) => L.id === hit.id));
  if (hit?.kind === 'cut') return CUT_TIP;
  return '';
}

export function snapPoints(skip) {
  return snapPointList({ D: edDur(), playhead: edT(), layers: ED.layers, skip, scenes: S.scenes });
}

export function snapT(time, points) {
  return snapTime(time, points, TL.pxs, ED.snap);
}
