// Stock clips from Pexels, one of its own for every scene.
import { val } from '../core/dom.js';
import { plural } from '../core/format.js';
import { loadCleanClip } from '../core/media-ladder.js';
import { reportProblem } from '../core/problems.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { aiSize } from '../pictures/ai-size.js';
import { sceneKeywords } from '../scenes/scene-keywords.js';
import { updateShotRow } from '../shots/shot-list.js';
import { finishItem } from './pool.js';
import { updatePoolStatus } from './pool-view.js';
import { runLimited } from './run-limited.js';
import { pexelsSearch } from './stock-search.js';
import { pickStockFile, stockQuery as queryOf } from './stock-pick.js';

const AT_ONCE = 3;
// A stock item whose length is not known shows as long as a typical scene.
const UNKNOWN_DURATION = 6;

export function stockQuery(scene) {
  return queryOf(scene, sceneKeywords(scene));
}

export function stockItem(got, video, file, words, scene) {
  const seconds = got.el.duration;
  return {
    kind: got.kind,
    el: got.el,
    term: scene.term,
    source: 'pexels',
    route: got.kind === 'video' ? 'Pexels stock video' : 'Pexels still',
    label: `Stock · ${words}`,
    dur: Number.isFinite(seconds) && seconds > 0 ? seconds : UNKNOWN_DURATION,
    thumb: '',
    pexelsId: video.id,
    pageUrl: video.url || '',
    fileUrl: file.link,
    sceneI: scene.i,
  };
}

export async function makeStockClip(scene, log) {
  const words = stockQuery(scene);
  const videos = await pexelsSearch(words);
  const targetHeight = aiSize(val('aspect', '16:9'))[1];
  for (const video of videos) {
    if (S.usedPexelsIds.has(video.id)) continue;
    const file = pickStockFile(video, targetHeight);
    if (!file) continue;
    // Taken before the first wait: a scene searched at the same time never takes it too, and a
    // file that fails to load is not tried again.
    S.usedPexelsIds.add(video.id);
    const got = await loadCleanClip(file.link, video.image || null, log);
    if (!got) continue;
    const item = finishItem(stockItem(got, video, file, words, scene));
    scene.itemId = item.id;
    scene.locked = true;
    updateShotRow(scene.i);
    return item;
  }
  throw new Error(`no usable stock clip for "${words}"`);
}

export async function fetchStock(stageCb, scenes) {
  const total = scenes.length;
  const counts = { ok: 0, failed: 0, lastErr: '' };
  let done = 0;
  const tasks = scenes.map((scene) => async () => {
    setStatus('aiStatus', `Finding stock video ${done + 1} of ${total} — scene ${scene.i + 1} “${stockQuery(scene)}”…`);
    stageCb?.(`Stock video ${done}/${total}`);
    try {
      await makeStockClip(scene);
      counts.ok += 1;
    } catch (error) {
      counts.failed += 1;
      counts.lastErr = error.message;
    }
    done += 1;
    updatePoolStatus();
  });
  await runLimited(tasks, AT_ONCE);
  const { ok, failed } = counts;
  const misses = failed ? ` ${failed} ${plural(failed, 'scene')} had no stock match — AI pictures will fill those.` : '';
  setStatus('aiStatus', `${ok} stock ${plural(ok, 'clip')} found.${misses}`, failed ? 'warn' : 'ok');
  if (!ok && failed) reportProblem('stock', `No stock video could be found for ${failed} scenes`, counts.lastErr);
  return counts;
}
