// AI video clips for chosen scenes: which scenes, their prompts, and the run that orders the clips
// from Agnes and puts each finished one in its scene.
import { num, val } from '../core/dom.js';
import { clamp } from '../core/numbers.js';
import { plural } from '../core/format.js';
import { S } from '../core/state.js';
import { setStatus, showStatus } from '../core/status.js';
import { getAgnesKey } from '../ai/keys.js';
import { updatePoolStatus } from '../footage/pool-view.js';
import { currentImgStyle } from '../pictures/current-style.js';
import { sceneVisuals } from '../pictures/scene-visuals.js';
import { poolItem } from '../scenes/pool-item.js';
import { assignScenes } from '../scenes/scenes-from-page.js';
import { renderShotList } from '../shots/shot-list.js';
import { NO_AGNES_KEY, videoModel } from './agnes-jobs.js';
import { spreadScenes } from './pick-scenes.js';
import { realClock } from './run-clock.js';
import { addVideoClip } from './video-clip.js';
import { newJob, runVideoJobs } from './video-jobs-run.js';
import { videoPrompt } from './video-prompt.js';
import { closingLine, jobCounts, stageText } from './video-progress.js';

export const NO_VIDEO_SCENES = 'There are no scenes yet. Choose the voiceover (step 1) and make the captions (step 2) first.';

const DEFAULT_SCENES = 8;
const WAIT_MINUTES = { usual: 40, least: 3, most: 300 };

// The "Scenes with AI video" setting.
export function agnesSceneCount() {
  return Math.max(0, Math.round(num('agnesVideoN', DEFAULT_SCENES)));
}

export function pickAgnesScenes(n) {
  return spreadScenes(S.scenes, n);
}

export async function agnesPrompts(scenes, stageCb) {
  await sceneVisuals(scenes, stageCb);
  const style = currentImgStyle();
  const theme = val('theme', '');
  return scenes.map((scene) => videoPrompt(scene.visual || scene.term, style.prompt, theme));
}

function chosenScenes(onlyOne, sceneList) {
  if (sceneList) return sceneList;
  if (onlyOne) return [S.scenes[Math.floor(S.scenes.length / 2)]];
  return pickAgnesScenes(agnesSceneCount()).filter((scene) => poolItem(scene.itemId)?.source !== 'agnes');
}

function firstError(jobs) {
  return jobs.find((job) => job.done && job.error)?.error ?? '';
}

// → { made, failed, left }. `clock` and `signal` are for callers that drive time or stop the run;
// a stopped run adds nothing more and shows nothing more.
export async function runAgnesVideos(stageCb, onlyOne = false, sceneList = null, { clock = realClock, signal } = {}) {
  if (!getAgnesKey()) throw new Error(NO_AGNES_KEY);
  if (!S.scenes.length) throw new Error(NO_VIDEO_SCENES);
  const scenes = chosenScenes(onlyOne, sceneList);
  if (!scenes.length) return { made: 0, failed: 0, left: 0 };
  const deadline = clock.now() + clamp(num('agnesWait', WAIT_MINUTES.usual), WAIT_MINUTES.least, WAIT_MINUTES.most) * 60_000;
  const show = (text) => {
    setStatus('agnesStatus', text);
    stageCb?.(stageText(text));
  };

  show(`Writing prompts for ${scenes.length} AI video ${plural(scenes.length, 'clip')}…`);
  const prompts = await agnesPrompts(scenes, stageCb);
  const jobs = scenes.map((scene, k) => newJob(scene, prompts[k]));
  const keyFailure = await runVideoJobs(jobs, {
    deadline, model: videoModel(), clock, signal, show, collect: (job) => addVideoClip(job, signal),
  });

  const { made, failed, running, waiting } = jobCounts(jobs);
  const counts = { made, failed, left: running + waiting };
  if (signal?.aborted) return counts;
  if (S.scenes.length && S.pool.length) assignScenes();
  renderShotList();
  updatePoolStatus();
  if (keyFailure) {
    if (!made) {
      // The caller shows the failure as a failed step; shown here as well, it is logged once.
      showStatus('agnesStatus', keyFailure.message, 'bad');
      throw keyFailure;
    }
    setStatus('agnesStatus', keyFailure.message, 'bad');
    return counts;
  }
  const line = closingLine({ ...counts, firstError: firstError(jobs) });
  setStatus('agnesStatus', line.text, line.kind);
  return counts;
}
