// Step 9's "Run checks": tests each facility the editor depends on, one report line each, in a
// fixed order. A check that fails gives its line and the run goes on.
import { getAgnesKey, getGeminiKey } from '../ai/keys.js';
import { asrModel } from '../asr/engine.js';
import { GPU_BAD_KEY, gpuCheck } from '../asr/gpu.js';
import { asrSources } from '../asr/speech-worker.js';
import { VERSION } from '../core/constants.js';
import { detectMode } from '../core/detect-mode.js';
import { $, on, val } from '../core/dom.js';
import { PROBLEMS, reportProblem } from '../core/problems.js';
import { S } from '../core/state.js';
import { lsGet } from '../core/storage.js';
import { stockAvailable } from '../footage/stock-search.js';
import { hasCfAI } from '../pictures/server-pictures.js';
import { browserLine, captureLine, fastExportLine, fontsLine, gpuLine, modeLine, recorderLine, transcriptionLine, wakeLockLine, webAudioLine } from './browser-lines.js';
import { probeCapture, probeFastExport, probeFonts, probeRecorder, probeWakeLock, probeWebAudio } from './browser-probes.js';
import { DIAG_LINES, clearDiag, dline } from './diag-out.js';
import { failLines } from './report-text.js';
import { agnesLine, checksProblemTitle, cloudflareLine, engineSiteLine, engineSourcesLine, freePictureLine, generatorCount, generatorsLine, geminiLine, modelSiteLine, stockLine } from './service-lines.js';
import { ENGINE_HOST, MODEL_HUB_HOST, probeAgnes, probeEngineSite, probeFreePicture, probeGemini, probeModelSite } from './service-probes.js';

const RECENT_PROBLEMS = 10;

// A probe that throws counts as the feature missing.
async function found(probe, missing) {
  try {
    return await probe();
  } catch {
    return missing;
  }
}

function line([state, text]) {
  dline(state, text);
}

function generators() {
  return generatorCount({
    agnesChosen: val('aiImgProvider', 'agnes') === 'agnes',
    agnesKey: Boolean(getAgnesKey()),
    cfAI: hasCfAI(),
    geminiKey: Boolean(getGeminiKey()),
    serverKeys: S.serverKeys,
  });
}

function recentProblems() {
  if (!PROBLEMS.length) return;
  dline('', '');
  dline('', 'Problems seen in this session:');
  for (const problem of PROBLEMS.slice(-RECENT_PROBLEMS)) dline('INFO', `${new Date(problem.at).toLocaleTimeString()} ${problem.title}`);
}

async function checkBrowser() {
  dline('', `Sonavela ${VERSION} — ${new Date().toString()}`);
  dline('', `Browser: ${navigator.userAgent}`);
  await detectMode();
  line(modeLine(S.mode, S.serverKind, location.host));
  line(browserLine(navigator.userAgent));
  line(recorderLine(await found(probeRecorder, null)));
  line(captureLine(await found(probeCapture, null)));
  line(webAudioLine(await found(probeWebAudio, false)));
  line(fastExportLine(await found(probeFastExport, { encoders: false })));
  line(wakeLockLine(await found(probeWakeLock, false)));
  line(fontsLine(await found(probeFonts, false), S.mode === 'server' && S.serverKind === 'App'));
  line(transcriptionLine(globalThis.crossOriginIsolated, navigator.hardwareConcurrency));
}

async function checkServices() {
  line(engineSiteLine(ENGINE_HOST, await probeEngineSite()));
  const model = asrModel();
  line(modelSiteLine(MODEL_HUB_HOST, model, await probeModelSite(model)));
  line(engineSourcesLine(asrSources));
  line(gpuLine(await found(gpuCheck, { ok: false }), lsGet(GPU_BAD_KEY) === '1'));
  dline('', 'Testing the free AI picture service with a tiny picture (can take up to a minute)…');
  line(freePictureLine(await probeFreePicture()));
  line(agnesLine(getAgnesKey() ? await probeAgnes() : null));
  if (getGeminiKey()) line(geminiLine(await probeGemini()));
  line(stockLine(stockAvailable()));
  line(generatorsLine(generators()));
  line(cloudflareLine(hasCfAI()));
}

export async function runChecks() {
  clearDiag();
  await checkBrowser();
  await checkServices();
  recentProblems();
  dline('', 'Checks finished.');
  const fails = failLines(DIAG_LINES);
  if (fails.length) reportProblem('checks', checksProblemTitle(fails.length), fails.join('\n'));
}

export function wireRunChecks() {
  on('runChecks', 'click', async () => {
    const button = $('runChecks');
    button.disabled = true;
    try {
      await runChecks();
    } catch (error) {
      dline('FAIL', `Checks stopped: ${error?.message || error}`);
    } finally {
      button.disabled = false;
    }
  });
}
