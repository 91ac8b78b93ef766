// "Make video — one click": the whole road from the loaded voiceover to a saved video — transcript,
// captions, scenes, footage, picture motion, export. What a failed stage made stays in place, so a
// second press reuses it. The page's busy mark is held until the export holds the render mark.
import { $, on, val } from '../core/dom.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { sleep } from '../core/timing.js';
import { transcribe } from '../asr/transcribe.js';
import { waitForMotion } from '../depth/depth-queue.js';
import { makeAllFootage } from '../footage/footage-step.js';
import { ensureAudioGraph } from '../playback/audio-graph.js';
import { produceVideo } from '../playback/produce.js';
import { renderRunning } from '../playback/render-control.js';
import { makeCaptions, scenesFromCaptions } from '../voice/captions.js';
import { DONE_LABEL, NO_VOICEOVER, ONE_LABEL, STAGES, exportStageText, failureToShow, stepText } from './stages.js';

// Long enough for the page to show a new stage before work that holds the main thread.
const REPAINT_MS = 30;
const DONE_MS = 2500;

let runs = 0;

function showLabel(text) {
  const button = $('oneClick');
  if (button) button.textContent = text;
}

async function resumeSound() {
  try {
    await ensureAudioGraph().resume();
  } catch {
    // The export renders its sound offline; the preview starts the graph again when it plays.
  }
}

async function stage(label) {
  showLabel(label);
  await sleep(REPAINT_MS);
}

async function makeEverything() {
  if (!S.audioFile || !S.pcm || !S.duration) throw new Error(NO_VOICEOVER);
  await resumeSound();
  await stage(STAGES.transcribe);
  await transcribe((text) => showLabel(stepText(1, text)));
  makeCaptions();
  await stage(STAGES.scenes);
  scenesFromCaptions();
  await stage(STAGES.footage);
  const footageStage = (text) => showLabel(stepText(3, text));
  await makeAllFootage(footageStage);
  await waitForMotion(footageStage);
  showLabel(val('makeMode', 'fast') === 'fast' ? STAGES.fast : STAGES.record);
  // Cleared and followed by the export's start in one step: the start lock is taken before the
  // export first waits, so no other work can slip in between.
  S.busy = false;
  await produceVideo((text) => showLabel(exportStageText(text)));
  showLabel(DONE_LABEL);
  await sleep(DONE_MS);
}

export async function oneClick() {
  if (renderRunning() || S.busy) return;
  S.busy = true;
  const run = ++runs;
  try {
    await makeEverything();
  } catch (error) {
    const message = failureToShow(error);
    if (message) setStatus('renderStatus', message, 'bad');
  } finally {
    // A run started during "Done — saved" owns the busy mark and the button now.
    if (run === runs) {
      S.busy = false;
      showLabel(ONE_LABEL);
    }
    const button = $('oneClick');
    if (button) button.disabled = renderRunning();
  }
}

export function wireOneClick() {
  on('oneClick', 'click', oneClick);
}
