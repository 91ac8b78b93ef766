// Start-up order of the editor page.
import { initAiKeys, wireAiKeys } from './ai/keys-box.js';
import { pageKeys } from './ai/keys.js';
import { wireAgnesTest } from './ai-video/agnes-test-button.js';
import { wireGpuReset } from './asr/gpu-reset-button.js';
import { wireTranscription } from './asr/transcribe-button.js';
import { ensureFonts } from './captions/ensure-fonts.js';
import { wirePreviewEditing } from './captions/preview-editing.js';
import { VERSION } from './core/constants.js';
import { startCalmWatch } from './core/calm.js';
import { detectMode } from './core/detect-mode.js';
import { $ } from './core/dom.js';
import { wireErrorBar } from './core/error-bar.js';
import { wireGeneralControls } from './core/general-controls.js';
import { hideKeysInProblems } from './core/problems.js';
import { restoreOutputChoices, restoreTheme } from './core/restore.js';
import { initTemplates } from './core/template-controls.js';
import { wireMotion } from './depth/motion-controls.js';
import { wireMusic } from './music/music-controls.js';
import { wireCopyReport } from './diagnostics/copy-report-button.js';
import { wireRunChecks } from './diagnostics/run-checks.js';
import { wireFootage } from './footage/footage-controls.js';
import { wireGallery } from './gallery/gallery.js';
import { updatePoolStatus } from './footage/pool-view.js';
import { loadTextStyleFonts } from './layers/style-fonts.js';
import { addGradeOptions, initColour } from './looks/colour-controls.js';
import { initNiches, wireNiche } from './niches/niche-controls.js';
import { wireAiTest } from './pictures/ai-test-button.js';
import { initImgStyles, wireImgStyle } from './pictures/style-controls.js';
import { applyFrameSize, redrawPreview, wirePreviewRedraw } from './playback/preview.js';
import { wirePresenter } from './presenter/controls.js';
import { wireWakeLock } from './playback/wake-lock.js';
import { wirePlayback } from './playback/wire.js';
import { wireOneClick } from './oneclick/one-click.js';
import { startProjects } from './project/projects-view.js';
import { wireSceneControls } from './scenes/scene-controls.js';
import { wireShotActions } from './shots/shot-actions.js';
import { renderShotList, wireShotList } from './shots/shot-list.js';
import { wireStudioControls } from './studio/controls.js';
import { initStudio } from './studio/startup.js';
import { wireVoice } from './voice/voice-controls.js';
import { drawWave } from './voice/wave.js';
import { wireYouTube } from './youtube/youtube-step.js';

// First, so that anything failing during start-up reaches the error bar, with no key in it.
hideKeysInProblems(pageKeys);
wireErrorBar();
wireGeneralControls();
wireVoice();
wireMusic();
wireTranscription();
wireSceneControls();
wireFootage();
wireMotion();
wireAiTest();
wireAgnesTest();
wireNiche();
wireImgStyle();
wireShotList();
wireShotActions();
wirePresenter();
wirePreviewRedraw();
wirePreviewEditing();
wirePlayback();
wireOneClick();
wireWakeLock();
startCalmWatch();
wireRunChecks();
wireCopyReport();
wireGpuReset();
wireAiKeys();
wireYouTube();
wireStudioControls();
wireGallery();

const verStamp = $('verStamp');
if (verStamp) verStamp.textContent = VERSION;
document.title = 'Sonavela';

restoreTheme();
initTemplates();
initImgStyles();
addGradeOptions();
// A stored niche sets its own style, look, theme and scene length over what was restored above.
initNiches();
restoreOutputChoices();
initAiKeys();
initColour();

applyFrameSize();
drawWave();
renderShotList();
updatePoolStatus();
redrawPreview();
// The ping first: the fonts come from the same server and would otherwise queue ahead of it.
detectMode();
ensureFonts().then(redrawPreview);
loadTextStyleFonts(redrawPreview).catch((err) => console.warn('Sonavela: text style fonts', err));

// Last: the Studio opens over the page unless "sonavela.ui" is "classic".
initStudio();
// The last video is offered over both.
startProjects();
