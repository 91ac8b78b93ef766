// The Studio's export dialog: the four choices, then the classic page's export run with its
// progress mirrored here, and what it made or why it stopped.
import { $, on } from '../core/dom.js';
import { S } from '../core/state.js';
import { lsSet } from '../core/storage.js';
import { stopPreview } from '../playback/play.js';
import { applyFrameSize } from '../playback/preview.js';
import { canFastExport, produceVideo } from '../playback/produce.js';
import { stopRendering } from '../playback/render-control.js';
import { exportSrt } from '../voice/caption-list.js';
import { exportParts, failureMessage, hardwareLabel } from './export-view.js';
import { edToast } from './notes.js';
import { edFit, edRefresh } from './window.js';

const NOTHING_TO_EXPORT = 'Make a video first (New video)';
const NOTHING_MS = 3000;
const STARTING = 'Starting…';
const DONE = 'Done!';
const MIRROR_MS = 250;
const DEFAULT_NAME = 'video.mp4';

// Dialog field → classic control.
const FIELDS = [['exRes', 'outRes'], ['exFps', 'fps'], ['exBit', 'bitrate'], ['exRange', 'renderRange']];

let mirrorTimer = 0;

const text = (id) => $(id)?.textContent ?? '';
const setText = (id, value) => { if ($(id)) $(id).textContent = value; };

function show(state) {
  const parts = exportParts(state);
  const ids = { opts: 'exOpts', prog: 'exProg', stop: 'exStop', done: 'exDone', retry: 'exRetry', end: 'exEnd' };
  for (const [part, id] of Object.entries(ids)) if ($(id)) $(id).hidden = !parts[part];
}

function setBar(width) {
  if ($('exFill')) $('exFill').style.width = width;
}

// The classic page's progress, copied into the dialog while the export runs.
function mirror(perfBefore) {
  setText('exMsg', text('renderStatus'));
  setBar($('progFill')?.style.width || '0%');
  setText('exElapsed', text('elapsedLbl'));
  setText('exRemain', text('remainLbl'));
  // A record left by an earlier export says nothing about this one.
  const perf = window.__exportPerf;
  setText('exHw', perf === perfBefore ? '' : hardwareLabel(perf));
}

export function edOpenExport() {
  if (!S.scenes.length || !S.pool.length) {
    edToast(NOTHING_TO_EXPORT, NOTHING_MS);
    return;
  }
  stopPreview();
  for (const [field, control] of FIELDS) if ($(field) && $(control)) $(field).value = $(control).value;
  show('options');
  $('edExp').hidden = false;
}

function closeExport() {
  $('edExp').hidden = true;
}

function showMade() {
  const name = S.lastVideoName || DEFAULT_NAME;
  setText('exFile', name);
  setText('exSize', text('dlSize'));
  const link = $('exDl');
  if (link) {
    link.href = S.lastVideoURL || '#';
    link.download = name;
  }
  setText('exMsg', text('renderStatus') || DONE);
  setBar('100%');
  show('done');
}

function showFailure(err) {
  setText('exMsg', failureMessage(text('renderStatus'), err));
  show('failed');
}

function useChoices() {
  for (const [field, control] of FIELDS) if ($(field) && $(control)) $(control).value = $(field).value;
  lsSet('sonavela.outRes', $('exRes')?.value);
  if ($('makeMode')) $('makeMode').value = canFastExport() ? 'fast' : 'record';
  applyFrameSize();
  edFit();
}

async function exportNow() {
  useChoices();
  show('running');
  setText('exMsg', STARTING);
  setBar('0%');
  setText('exElapsed', '');
  setText('exRemain', '');
  setText('exHw', '');
  const perfBefore = window.__exportPerf;
  clearInterval(mirrorTimer);
  mirrorTimer = setInterval(() => mirror(perfBefore), MIRROR_MS);
  try {
    await produceVideo((stage) => setText('exMsg', stage));
    showMade();
  } catch (err) {
    showFailure(err);
  } finally {
    clearInterval(mirrorTimer);
    setBar($('progFill')?.style.width || '0%');
    edFit();
    edRefresh(true);
  }
}

export function wireExportDialog() {
  on('exCancel', 'click', closeExport);
  on('exClose', 'click', closeExport);
  on('exSrt', 'click', exportSrt);
  on('exGo', 'click', exportNow);
  on('exStop', 'click', stopRendering);
  on('exRetry', 'click', () => show('options'));
}
