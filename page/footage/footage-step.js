// The footage step: AI video for a few chosen scenes, stock clips when the user chose them, an AI
// picture for every scene still empty, then up to two repair passes for scenes without their own.
import { plural } from '../core/format.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { sleep } from '../core/timing.js';
import { getAgnesKey } from '../ai/keys.js';
import { agnesSceneCount, pickAgnesScenes, runAgnesVideos } from '../ai-video/agnes-videos.js';
import { redrawPreview } from '../playback/preview.js';
import { poolItem } from '../scenes/pool-item.js';
import { assignScenes, footageSrc, uniqueMode } from '../scenes/scenes-from-page.js';
import { renderShotList } from '../shots/shot-list.js';
import { AI } from './ai-state.js';
import { fetchAI, ownsFootage } from './ai-pictures-run.js';
import { updatePoolStatus } from './pool-view.js';
import { fetchStock } from './stock-clips.js';
import { stockAvailable } from './stock-search.js';

export const NO_SCENES = 'There are no scenes yet. Choose the voiceover in step 1 and press “Transcribe voiceover” in step 2 first.';
const NOTHING_MADE = 'No AI footage could be made. Press “Run checks” in step 9 to see why.';
// After every picture service failed, the services get this long before each repair pass.
const PASS_WAITS_MS = [6000, 20000];

// A failure message set inside a longer text: ended with a full stop when it has none.
function asSentence(message) {
  return /[.!?…]$/.test(message) ? message : `${message}.`;
}

function footageChanged() {
  assignScenes();
  renderShotList();
  updatePoolStatus();
  redrawPreview();
}

// `skip`: scenes waiting for an AI video clip. `deps` goes to fetchAI (tests drive it).
export async function fetchFootage(stageCb, skip = [], deps) {
  if (!S.scenes.length) throw new Error(NO_SCENES);
  const skipped = new Set(skip);
  const targets = S.scenes.filter((scene) => !skipped.has(scene) && !ownsFootage(scene));
  let counts = { ok: 0, failed: 0, lastErr: '' };
  if (targets.length) counts = await fetchAI(stageCb, targets, deps);
  footageChanged();
  if (!S.pool.length && targets.length) {
    throw new Error(`No AI footage could be made. ${asSentence(counts.lastErr)} Press “Run checks” in step 9 to see why.`);
  }
}

// Scenes reusing an item an earlier scene shows, or showing nothing.
function shortScenes() {
  return S.scenes.filter((scene) => scene.repeat || !poolItem(scene.itemId));
}

export async function fillMissing(stageCb, deps = {}) {
  const wait = deps.wait ?? sleep;
  for (const [pass, restMs] of PASS_WAITS_MS.entries()) {
    assignScenes();
    const short = shortScenes();
    if (!short.length) break;
    if (!uniqueMode() && S.scenes.every((scene) => poolItem(scene.itemId))) break;
    const when = pass === 0 ? 'trying again in a few seconds…' : 'trying again…';
    setStatus('poolStatus', `${short.length} ${plural(short.length, 'scene')} still need their own AI picture — ${when}`);
    if (AI.fails > 0) await wait(restMs);
    for (const scene of short) {
      scene.locked = false;
      scene.itemId = null;
    }
    await fetchAI(stageCb, short, deps);
  }
  footageChanged();
}

export async function makeAllFootage(stageCb, deps) {
  if (!S.scenes.length) throw new Error(NO_SCENES);
  const n = agnesSceneCount();
  // Without a key no clip can come, so no scene waits for one.
  const reserved = n > 0 && getAgnesKey() ? pickAgnesScenes(n) : [];
  const agnesRun = reserved.length
    ? runAgnesVideos(stageCb).catch((error) => setStatus('agnesStatus', error.message, 'bad'))
    : Promise.resolve();
  if (footageSrc() === 'stock' && stockAvailable()) {
    const kept = new Set(reserved);
    const scenes = S.scenes.filter((scene) => !kept.has(scene) && !ownsFootage(scene));
    // A second run over scenes that all have their clips has nothing to search for.
    if (scenes.length) {
      try {
        await fetchStock(stageCb, scenes);
      } catch (error) {
        setStatus('aiStatus', error.message, 'warn');
      }
    }
  }
  await fetchFootage(stageCb, reserved, deps);
  await agnesRun;
  await fillMissing(stageCb, deps);
  if (!S.pool.length) throw new Error(NOTHING_MADE);
}
