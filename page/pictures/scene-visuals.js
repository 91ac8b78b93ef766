// The picture planner: every scene gets a description of its own, written from its exact words.
// The text AI plans batches of scenes, a few at once, and each batch goes to painting as soon as
// it is planned; without a text AI, or where the AI fails, the scene's own words are used.
import { val } from '../core/dom.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { sleep } from '../core/timing.js';
import { runLimited } from '../footage/run-limited.js';
import { currentNiche } from '../niches/current-niche.js';
import { renderShotList, updateShotRow } from '../shots/shot-list.js';
import { currentImgStyle } from './current-style.js';
import { distinctVisual, fallbackVisual } from './fallback-visual.js';
import { PLAN_TOKENS, batchRequest, planEntries, plannerText } from './planner-text.js';
import { storyBrief } from './story-brief.js';
import { TEXT_AI } from './text-ai.js';

const BATCH = 12;
const AT_ONCE = 3;
const ATTEMPTS = 2;
const RETRY_MS = 2000;

export function plannerSystem() {
  return plannerText(currentImgStyle(), currentNiche());
}

function batchesOf(list, size) {
  return Array.from({ length: Math.ceil(list.length / size) }, (_, b) => list.slice(b * size, (b + 1) * size));
}

// Progress in step 5 and in the caller's stage line. Once a batch has failed, its warning stays
// in view and the progress goes on in the stage line only.
function planProgress(total, stageCb) {
  let planned = 0;
  let warned = false;
  const show = () => {
    if (!warned) setStatus('aiStatus', `Planning a picture for every scene… (${planned} of ${total})`);
    stageCb?.(`Planning ${planned}/${total}`);
  };
  show();
  return {
    planned(count) {
      planned += count;
      show();
    },
    failed(message) {
      warned = true;
      setStatus('aiStatus', `Planning some pictures by AI failed (${message}) — using the scene words for those.`, 'warn');
    },
  };
}

async function planBatch(batch, request, ai, progress) {
  const system = plannerSystem();
  for (let attempt = 1; attempt <= ATTEMPTS; attempt += 1) {
    try {
      const entries = planEntries(ai.parseJSONish(await ai.aiText(system, request, PLAN_TOKENS)));
      batch.forEach((scene, j) => {
        if (entries[j]) scene.visual = entries[j];
      });
      return;
    } catch (error) {
      if (attempt < ATTEMPTS) await ai.wait(RETRY_MS);
      else progress.failed(error.message);
    }
  }
}

// `deps` replaces the text AI calls and the wait between attempts (tests drive them).
export async function sceneVisuals(scenes, stageCb, onReady, deps = {}) {
  const ai = { ...TEXT_AI, wait: sleep, ...deps };
  const described = scenes.filter((scene) => scene.visual);
  if (described.length) onReady?.(described);
  const toPlan = scenes.filter((scene) => !scene.visual);
  if (!toPlan.length) return;

  const used = new Set(S.scenes.filter((scene) => scene.visual).map((scene) => scene.visual.toLowerCase()));
  const finish = (group) => {
    for (const scene of group) {
      scene.visual = distinctVisual(scene.visual || fallbackVisual(scene, 0), scene.i, used);
      used.add(scene.visual.toLowerCase());
      updateShotRow(scene.i);
    }
    onReady?.(group);
  };

  if (!ai.hasTextAI()) {
    finish(toPlan);
    renderShotList();
    return;
  }
  const brief = await storyBrief(stageCb, ai);
  const progress = planProgress(toPlan.length, stageCb);
  const tasks = batchesOf(toPlan, BATCH).map((batch) => async () => {
    const request = batchRequest({ batch, video: S.scenes, brief, theme: val('theme', ''), used: [...used] });
    await planBatch(batch, request, ai, progress);
    progress.planned(batch.length);
    finish(batch);
  });
  await runLimited(tasks, AT_ONCE);
  renderShotList();
}
