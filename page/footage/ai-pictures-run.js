// AI pictures for chosen scenes, each painted for its own scene. Planning and painting overlap: a
// scene is painted as soon as its description is ready, by painters that share out `AI.par`.
import { num } from '../core/dom.js';
import { fmtTime, plural } from '../core/format.js';
import { reportProblem } from '../core/problems.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { sleep } from '../core/timing.js';
import { makeAIImage } from '../pictures/make-ai-image.js';
import { sceneVisuals } from '../pictures/scene-visuals.js';
import { poolItem } from '../scenes/pool-item.js';
import { updateShotRow } from '../shots/shot-list.js';
import { AI } from './ai-state.js';
import { updatePoolStatus } from './pool-view.js';

const PAINTERS = 6;
const POLL_MS = 200;
const GIVE_UP_STREAK = 6;
const DEFAULT_CAP = 300;
const SHOWN_CHARS = 60;

// Scenes locked to an item still in the pool have footage of their own.
export function ownsFootage(scene) {
  return Boolean(scene.locked && poolItem(scene.itemId));
}

function allowance() {
  const cap = Math.max(1, Math.round(num('aiCap', DEFAULT_CAP)));
  const made = S.pool.filter((item) => item.source === 'ai').length;
  return Math.max(0, cap - made);
}

function paintingText(run, scene, seconds) {
  const { done, total } = run;
  const left = done > 0 && done < total ? `, about ${fmtTime((seconds / done) * (total - done))} left` : '';
  const words = (scene.visual || scene.term || '').slice(0, SHOWN_CHARS);
  return `Painting AI pictures — ${done} of ${total} done${left} (${AI.par} at a time). Now: scene ${scene.i + 1} “${words}”…`;
}

function closingLine(run, seconds) {
  const { ok, failed, lastErr } = run;
  let text = `${ok} AI ${plural(ok, 'picture')} made, each one for its own scene, in ${fmtTime(seconds)}.`;
  if (failed) text += ` ${failed} failed — ${lastErr}. They will be tried again.`;
  const kind = !failed ? 'ok' : ok ? 'warn' : 'bad';
  return { text, kind };
}

// `deps` replaces the painter, the planner, the wait and the clock (tests drive them).
export async function fetchAI(stageCb, scenes, deps = {}) {
  const { paint = makeAIImage, plan = sceneVisuals, wait = sleep, now = Date.now } = deps;
  const room = allowance();
  const chosen = scenes.slice(0, room);
  const inRoom = new Set(chosen);
  const run = { total: chosen.length, done: 0, ok: 0, failed: 0, streak: 0, lastErr: '', lastDetail: '' };
  const queue = [];
  // Every scene ever put in the queue, so nothing is painted twice.
  const handed = new Set();
  let planning = true;
  let stopped = false;
  let painting = 0;
  const started = now();
  const seconds = () => (now() - started) / 1000;

  const hand = (scene) => {
    if (!inRoom.has(scene) || handed.has(scene)) return;
    handed.add(scene);
    queue.push(scene);
  };

  async function paintOne(scene) {
    setStatus('aiStatus', paintingText(run, scene, seconds()));
    stageCb?.(`AI pictures ${run.done}/${run.total}`);
    try {
      const item = await paint(scene.term, null, scene.visual);
      item.sceneI = scene.i;
      scene.itemId = item.id;
      scene.locked = true;
      run.ok += 1;
      run.streak = 0;
      updateShotRow(scene.i);
    } catch (error) {
      run.failed += 1;
      run.streak += 1;
      run.lastErr = error.message;
      run.lastDetail = error.detail || '';
      if (!run.ok && run.streak >= GIVE_UP_STREAK) {
        stopped = true;
        run.lastErr = `the AI picture services did not answer ${GIVE_UP_STREAK} times in a row (${error.message})`;
      }
    }
    run.done += 1;
    updatePoolStatus();
  }

  async function painter() {
    while (!stopped) {
      if (!queue.length) {
        if (!planning) return;
        await wait(POLL_MS);
      } else if (painting >= AI.par) {
        await wait(POLL_MS);
      } else {
        painting += 1;
        try {
          await paintOne(queue.shift());
        } finally {
          painting -= 1;
        }
      }
    }
  }

  async function planAll() {
    try {
      await plan(scenes, stageCb, (batch) => batch.forEach(hand));
    } catch {
      for (const scene of chosen) if (!ownsFootage(scene)) hand(scene);
    } finally {
      planning = false;
    }
  }

  await Promise.all([planAll(), ...Array.from({ length: PAINTERS }, painter)]);

  if (run.total > 0) {
    const line = closingLine(run, seconds());
    setStatus('aiStatus', line.text, line.kind);
    if (run.failed) reportProblem('ai-pictures', `${run.failed} of ${run.total} AI pictures failed`, run.lastDetail || run.lastErr);
  }
  if (scenes.length > room) {
    setStatus('aiStatus', `Only ${room} more AI pictures are allowed. Raise “Most AI pictures to make” in step 5 so every scene gets its own.`, 'warn');
  }
  return { ok: run.ok, failed: run.failed, lastErr: run.lastErr };
}
