// Step 6's shot list: one row per scene with its start, footage, narration and picture
// description, and the shot list download. Every text goes in as text: narration, descriptions
// and labels come from the user and from outside services.
import { VERSION } from '../core/constants.js';
import { $, num, on, val } from '../core/dom.js';
import { downloadBlob } from '../core/download.js';
import { fmtTime, stamp } from '../core/format.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { seekPreview } from '../playback/seek.js';
import { currentTemplate, frameSettings } from '../render/frame-settings.js';
import { poolItem } from '../scenes/pool-item.js';
import { routeText } from './route-text.js';
import { shotListJSON } from './shot-list-json.js';
import { noteProjectChange } from '../project/changes.js';

const NO_SCENES = 'No scenes yet — align the captions first.';
// Just inside the scene, so the preview shows its footage rather than the cut.
export const JUMP_IN = 0.05;

function textCell(className, text) {
  const cell = document.createElement('td');
  cell.className = className;
  cell.textContent = text;
  return cell;
}

function timeCell(scene) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'shotTime';
  button.title = 'Jump preview here';
  button.textContent = fmtTime(scene.start);
  const cell = document.createElement('td');
  cell.append(button);
  return cell;
}

function fillClip(cell, item) {
  const route = document.createElement('div');
  route.className = 'shotRoute';
  route.textContent = routeText(item);
  if (!item?.thumb) {
    cell.replaceChildren(route);
    return;
  }
  const thumb = document.createElement('img');
  thumb.className = 'shotThumb';
  thumb.loading = 'lazy';
  thumb.alt = '';
  thumb.src = item.thumb;
  cell.replaceChildren(thumb, route);
}

function descriptionCell(scene, i) {
  const field = document.createElement('input');
  field.type = 'text';
  field.className = 'shotDesc';
  field.spellcheck = false;
  field.setAttribute('aria-label', `Picture description for scene ${i + 1}`);
  field.value = scene.visual || scene.term || '';
  const cell = textCell('shotDescCell', '');
  cell.append(field);
  return cell;
}

function actionButton(className, text, title) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = `btn small ${className}`;
  button.textContent = text;
  if (title) button.title = title;
  return button;
}

function actionsCell() {
  const cell = textCell('shotActions', '');
  cell.append(
    actionButton('shotNew', 'New picture'),
    actionButton('shotVideo', 'AI video', 'Make an Agnes AI video clip for this shot'),
  );
  return cell;
}

function shotRow(scene, i) {
  const row = document.createElement('tr');
  row.dataset.i = String(i);
  const clip = textCell('shotClip', '');
  fillClip(clip, poolItem(scene.itemId));
  row.append(
    timeCell(scene),
    clip,
    textCell('shotText', scene.text || '—'),
    descriptionCell(scene, i),
    actionsCell(),
  );
  return row;
}

export function renderShotList() {
  noteProjectChange();
  const count = $('shotCount');
  if (count) count.textContent = S.scenes.length ? `${S.scenes.length} scenes` : 'No scenes yet.';
  $('shotBody')?.replaceChildren(...S.scenes.map(shotRow));
}

// Rows are keyed by scene index, so row i shows scene i until the list is drawn again.
export function updateShotRow(i) {
  const row = $('shotBody')?.rows[i];
  const scene = S.scenes[i];
  if (!row || !scene) return;
  fillClip(row.querySelector('.shotClip'), poolItem(scene.itemId));
  row.querySelector('.shotDesc').value = scene.visual || scene.term || '';
}

export function shotMsg(i, msg, kind) {
  setStatus('poolStatus', `Scene ${i + 1}: ${msg}`, kind);
}

function jumpToShot(e) {
  const button = e.target.closest('.shotTime');
  const scene = button && S.scenes[Number(button.closest('tr').dataset.i)];
  if (scene) seekPreview(scene.start + JUMP_IN);
}

export function exportJson() {
  if (!S.scenes.length) {
    setStatus('poolStatus', NO_SCENES, 'warn');
    return;
  }
  const [width, height] = frameSettings().size;
  const text = shotListJSON({
    version: VERSION,
    created: new Date().toISOString(),
    frame: { width, height, fps: num('fps', 30) },
    audio: S.audioFile?.name ?? null,
    duration: S.duration,
    theme: val('theme', ''),
    template: currentTemplate().name,
    scenes: S.scenes,
    pool: S.pool,
  });
  downloadBlob(new Blob([text], { type: 'application/json' }), `brovik-shotlist-${stamp()}.json`);
}

export function wireShotList() {
  on('shotBody', 'click', jumpToShot);
  on('exportJson', 'click', exportJson);
  on('exportJson2', 'click', exportJson);
}
