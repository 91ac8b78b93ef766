// The Studio's stock search and putting a chosen Pexels clip into a scene.
import { $, val } from '../../core/dom.js';
import { loadCleanClip } from '../../core/media-ladder.js';
import { lsSet } from '../../core/storage.js';
import { ED, S } from '../../core/state.js';
import { PEXELS_KEY_STORE } from '../../ai/keys.js';
import { finishItem } from '../../footage/pool.js';
import { updatePoolStatus } from '../../footage/pool-view.js';
import { stockItem } from '../../footage/stock-clips.js';
import { pickStockFile } from '../../footage/stock-pick.js';
import { pexelsSearch } from '../../footage/stock-search.js';
import { aiSize } from '../../pictures/ai-size.js';
import { el } from '../props-fields.js';
import { edBusy, edToast } from '../notes.js';
import { edRefresh } from '../window.js';
import { NO_SCENE, putInScene } from './actions-add.js';
import { pexelsKeyOf } from './file-rules.js';
import { selScene } from './sel-scene.js';
import { stockResults } from './stock-view.js';

const FAILED_MS = 4000;
// Only the latest search may fill the results.
let searchNo = 0;

const resultArea = () => $('edStockRes');

function showLine(text, cls) {
  resultArea()?.replaceChildren(el('p', { className: `edNote ${cls}`.trim(), textContent: text }));
}

export function edShowStock(list) {
  resultArea()?.replaceChildren(...stockResults(list));
}

// `showPanel` opens the stock panel when another is shown.
export async function edStockSearch(words = ED.stockQ, showPanel) {
  const q = String(words ?? '').trim();
  if (!q) return;
  ED.stockQ = q;
  if (ED.tab !== 'stock') showPanel?.();
  const mine = ++searchNo;
  showLine(`Searching “${q}”…`, '');
  try {
    const list = await pexelsSearch(q);
    if (mine !== searchNo) return;
    ED.stockRes = list;
    edShowStock(list);
  } catch (err) {
    if (mine === searchNo) showLine(`Search failed: ${err.message}`, 'warn');
  }
}

export function saveStockKey(redrawPanel) {
  const key = pexelsKeyOf($('edPexelsKey')?.value);
  if (!key) return edToast('That does not look like a Pexels key');
  lsSet(PEXELS_KEY_STORE, key);
  edToast('Pexels key saved');
  redrawPanel();
}

async function loadInto(scene, video, file) {
  const got = await loadCleanClip(file.link, video.image || null);
  if (!got) throw new Error('the clip could not be loaded');
  // Marked only now: a clip that failed can be tried again.
  S.usedPexelsIds.add(video.id);
  const item = finishItem(stockItem(got, video, file, ED.stockQ, scene));
  // The scene chosen at the start, wherever splits and deletions have moved it since.
  if (S.scenes.includes(scene)) {
    putInScene(scene, item.id);
    edToast(`Scene ${scene.i + 1} now uses this clip`);
  }
  updatePoolStatus();
}

export async function stockPicked(arg) {
  const video = ED.stockRes?.find((v) => String(v.id) === String(arg));
  if (!video) return;
  const scene = selScene();
  if (!scene) return edToast(NO_SCENE);
  const file = pickStockFile(video, aiSize(val('aspect', '16:9'))[1]);
  if (!file) return edToast('That clip has no usable file');
  edBusy(`Downloading the stock clip for scene ${scene.i + 1}…`);
  try {
    await loadInto(scene, video, file);
  } catch (err) {
    edToast(err.message, FAILED_MS);
  }
  edBusy('');
  edRefresh(true);
  if (ED.tab === 'stock' && ED.stockRes) edShowStock(ED.stockRes);
}
