// What the checks report says about the browser itself: each function turns found facts into one
// line [state, text], so the wording is tested apart from the probing.
import { plural } from '../core/format.js';

const START_APP = 'Start from “Start Sonavela.bat”.';
const ASSUMED_CORES = 4;
const MOST_CORES = 8;

export function modeLine(mode, serverKind, host) {
  if (mode === 'server') return ['PASS', `Page is served by the local ${serverKind} server at ${host}. The clip proxy answered.`];
  if (mode === 'file') return ['FAIL', `Page was opened as a file. Online footage will not reach the render. ${START_APP}`];
  return ['WARN', `Page is on ${host} but the clip proxy did not answer. ${START_APP}`];
}

export function browserLine(userAgent) {
  return userAgent.includes('Chrome/') && !userAgent.includes('Firefox/')
    ? ['PASS', 'Chrome-based browser.']
    : ['WARN', 'This does not look like Chrome. Sonavela is built for Google Chrome.'];
}

// recorder: null when there is no media recorder, else { vp9, vp8 } as it accepts them.
export function recorderLine(recorder) {
  const verdict = !recorder ? 'missing'
    : recorder.vp9 ? 'WebM VP9 + Opus supported'
      : recorder.vp8 ? 'WebM VP8 + Opus supported (VP9 missing)' : 'present but no WebM support';
  return [recorder?.vp9 || recorder?.vp8 ? 'PASS' : 'FAIL', `Video recorder: ${verdict}`];
}

// capture: null without a track, else { requestFrame } as the track offers it.
export function captureLine(capture) {
  if (!capture) return ['FAIL', 'Canvas capture: not available'];
  const frames = capture.requestFrame ? ', frames can be pushed one by one' : ' (no requestFrame; will use a fixed frame rate)';
  return ['PASS', `Canvas capture: works${frames}`];
}

export function webAudioLine(available) {
  return available ? ['PASS', 'Web Audio: available'] : ['FAIL', 'Web Audio: missing'];
}

// encoders: whether the browser has them at all; video and audio: the chosen codec or null.
export function fastExportLine({ encoders, video, audio }) {
  if (!encoders) return ['WARN', 'Fast export (MP4): not available in this browser — update Chrome. The real-time recording still works.'];
  if (!video || !audio) return ['WARN', 'Fast export (MP4): this browser has no suitable encoder — the real-time recording will be used.'];
  const videoName = video.cfg.codec.startsWith('avc1') ? 'H.264' : 'VP9';
  const card = video.cfg.hardwareAcceleration === 'prefer-hardware' ? ' using the graphics card' : '';
  const soundName = audio.cfg.codec.startsWith('mp4a') ? 'AAC' : 'Opus';
  return ['PASS', `Fast export (MP4): ready — ${videoName} video${card}, ${soundName} sound.`];
}

export function wakeLockLine(available) {
  return available
    ? ['PASS', 'Screen wake lock: available (the computer will not sleep mid-render)']
    : ['WARN', 'Screen wake lock: not available — set your PC not to sleep during long renders'];
}

// builtIn: the app served the fonts itself.
export function fontsLine(loaded, builtIn = false) {
  return loaded
    ? ['PASS', `Caption fonts: ${builtIn ? 'built in' : 'loaded from Google Fonts'}`]
    : ['WARN', 'Caption fonts: not loaded (offline?) — captions will use a fallback typeface'];
}

// reported: the browser's processor count, or 0/undefined when it does not tell.
export function transcriptionLine(isolated, reported) {
  if (!isolated) return ['WARN', 'Transcription speed: single core only (start from “Start Sonavela.bat” for faster transcription)'];
  const cores = Math.max(1, Math.min(MOST_CORES, (reported || ASSUMED_CORES) - 1));
  return ['PASS', `Transcription speed: can use ${cores} processor ${plural(cores, 'core')}`];
}

// gpu: the check's verdict { ok, f16 }; switchedOff: the card failed once and is not tried.
export function gpuLine(gpu, switchedOff) {
  const prefix = 'Graphics card speed-up: ';
  if (gpu.ok) return ['PASS', `${prefix}available${gpu.f16 ? ' (fast half-precision too)' : ''} — captions and 3D motion are made on the graphics card`];
  return ['WARN', prefix + (switchedOff
    ? 'switched off after it failed once (the processor is used; press “Reset graphics card” below to try again)'
    : 'not available — the processor is used (slower)')];
}
