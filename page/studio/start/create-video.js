// "Create my video": the voice to captions, scenes, footage, the presenter and the automatic edit,
// each a row of the step list. A failed step keeps what was made before it; pressing again
// reuses that (the transcript and the pool are kept while their inputs stay the same).
import { transcribe } from '../../asr/transcribe.js';
import { hasTextAI } from '../../ai/keys.js';
import { $, val } from '../../core/dom.js';
import { reportProblem } from '../../core/problems.js';
import { setControls } from '../../core/set-controls.js';
import { ED, S } from '../../core/state.js';
import { sleep } from '../../core/timing.js';
import { edAutoEdit } from '../../editpacks/auto-edit.js';
import { makeAllFootage } from '../../footage/footage-step.js';
import { PRES_SHAPES } from '../../layers/tables.js';
import { applyNiche } from '../../niches/niche-controls.js';
import { currentNiche } from '../../niches/current-niche.js';
import { NICHES } from '../../niches/niches.js';
import { ensureAudioGraph } from '../../playback/audio-graph.js';
import { renderRunning } from '../../playback/render-control.js';
import { seekPreview } from '../../playback/seek.js';
import { storyBrief } from '../../pictures/story-brief.js';
import { presenterCutout } from '../../presenter/cutout.js';
import { makeCaptions, scenesFromCaptions } from '../../voice/captions.js';
import { edSetTab } from '../panels/panels.js';
import { edDur } from '../layers.js';
import { edToast } from '../notes.js';
import { edSelect } from '../selection.js';
import * as timeline from '../timeline/timeline.js';
import { edFit, edRefresh } from '../window.js';
import { failureNote, readyPlayhead, readyZoom, shapeLabel } from './choices.js';
import { markNiches, markShapes } from './choice-boxes.js';
import { esFootEff } from './footage-choice.js';
import { WAIT, setRunning } from './guard.js';
import { esResetSteps, esStep } from './steps-view.js';

const NO_VOICE = 'Choose your voice file first (step 2)';
const NO_VOICE_MS = 3000;
const NO_PHOTO = 'No presenter photo was chosen. Make the video without a presenter?';
const FIRST_LISTEN = 'first time: downloads the speech model';
const CUT_OUT = 'background removed';
const CIRCLE_INSTEAD = 'circle shape (background could not be removed)';
const NO_PRESENTER = 'no presenter';
const READY = 'Your video is ready. Press play, change anything you like, then press Export.';
const READY_MS = 5000;
const HIDE_AFTER_MS = 400;

const say = (id) => (text) => esStep(id, 'now', text);

async function resumeSound() {
  try {
    await ensureAudioGraph().resume();
  } catch {
    // The preview starts the graph again when it plays.
  }
}

// The screen's choices into the page's controls, before anything is made from them.
async function applyChoices() {
  setControls({ lang: $('esLang').value });
  const aspect = $('esAspect').value;
  if (aspect !== val('aspect', '16:9')) {
    setControls({ aspect });
    $('aspect').dispatchEvent(new Event('change', { bubbles: true }));
  }
  setControls({ edAspect: aspect });
  if (!currentNiche()) {
    applyNiche(NICHES[0].id, true);
    markNiches();
  }
  // This run waits for no AI video clips.
  setControls({ footageSrc: esFootEff(), agnesVideoN: 0 });
  await resumeSound();
}

async function preparePresenter(withPresenter) {
  if (!withPresenter) return NO_PRESENTER;
  if (ED.presShape !== 'cutout') return shapeLabel(PRES_SHAPES.find((s) => s.id === ED.presShape).name);
  try {
    await presenterCutout(say('presenter'));
    return CUT_OUT;
  } catch {
    ED.presShape = 'circle';
    markShapes();
    return CIRCLE_INSTEAD;
  }
}

// The Studio as the edit is handed over: the title on screen, the whole timeline in view.
function showFinishedEdit() {
  $('edStart').hidden = true;
  $('esProg').hidden = true;
  seekPreview(readyPlayhead(edDur()));
  edSelect(null);
  // The timeline's own zoom, where the timeline offers it.
  timeline.tlSetZoomForPxs?.(readyZoom(timeline.tlFitPxs?.() ?? 0));
  edFit();
  edRefresh(true);
  edSetTab('media');
  edToast(READY, READY_MS);
}

async function runSteps(withPresenter, at) {
  await applyChoices();
  esStep('listen', 'now', FIRST_LISTEN);
  await transcribe(say('listen'));
  makeCaptions();
  esStep('listen', 'done', `${S.captions.length} captions`);

  at('scenes');
  esStep('scenes', 'now');
  scenesFromCaptions();
  esStep('scenes', 'done', `${S.scenes.length} scenes`);

  at('footage');
  esStep('footage', 'now');
  // The footage step takes its own turns with the busy mark.
  S.busy = false;
  try {
    await makeAllFootage(say('footage'));
  } finally {
    S.busy = true;
  }
  esStep('footage', 'done', `${S.pool.length} clips`);

  at('presenter');
  esStep('presenter', 'now');
  esStep('presenter', 'done', await preparePresenter(withPresenter));

  at('edit');
  esStep('edit', 'now');
  // The opening title comes from the brief when there can be one.
  if (!S.brief && hasTextAI()) await storyBrief().catch(() => '');
  edAutoEdit();
  esStep('edit', 'done');
  esStep('ready', 'done');
  await sleep(HIDE_AFTER_MS);
  showFinishedEdit();
}

export async function esCreate() {
  if (S.busy || S.rendering || renderRunning()) {
    edToast(WAIT);
    return;
  }
  if (!S.env || !S.duration) {
    edToast(NO_VOICE, NO_VOICE_MS);
    return;
  }
  let withPresenter = $('esUsePres').checked;
  if (withPresenter && !S.presenter.img) {
    if (!window.confirm(NO_PHOTO)) return;
    withPresenter = false;
  }
  const go = $('esGo');
  go.disabled = true;
  esResetSteps();
  S.busy = true;
  setRunning(true);
  let step = 'listen';
  try {
    await runSteps(withPresenter, (id) => { step = id; });
  } catch (error) {
    esStep(step, 'fail', failureNote(error));
    reportProblem('studio', `Studio auto video failed at ${step}`, String(error?.message ?? error));
  } finally {
    S.busy = false;
    setRunning(false);
    go.disabled = false;
  }
}
