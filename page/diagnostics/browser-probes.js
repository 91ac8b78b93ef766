// Asks the browser what it offers; each probe answers facts for the line makers and never throws
// for a missing feature.
import { ensureFonts } from '../captions/ensure-fonts.js';
import { sleep } from '../core/timing.js';
import { pickAudioCodec, pickVideoCodec } from '../export/codec-choice.js';
import { canFastExport } from '../playback/produce.js';

const FONT_WAIT_MS = 4000;
const CAPTION_FAMILY = 'Anton';

export function probeRecorder() {
  if (typeof MediaRecorder !== 'function') return null;
  const accepts = (type) => Boolean(MediaRecorder.isTypeSupported?.(type));
  return { vp9: accepts('video/webm;codecs=vp9,opus'), vp8: accepts('video/webm;codecs=vp8,opus') };
}

export function probeCapture() {
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = 16;
  canvas.getContext('2d')?.fillRect(0, 0, 1, 1);
  const track = canvas.captureStream?.(0)?.getVideoTracks()[0];
  if (!track) return null;
  track.stop();
  return { requestFrame: typeof track.requestFrame === 'function' };
}

export function probeWebAudio() {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (typeof Context !== 'function') return false;
  const proto = Context.prototype;
  return typeof proto.createMediaStreamDestination === 'function' && typeof proto.createMediaElementSource === 'function';
}

export async function probeFastExport() {
  if (!canFastExport()) return { encoders: false };
  const [video, audio] = await Promise.all([pickVideoCodec(1920, 1080, 30, 6_000_000), pickAudioCodec(48_000, 2)]);
  return { encoders: true, video, audio };
}

export function probeWakeLock() {
  return typeof navigator.wakeLock?.request === 'function';
}

export async function probeFonts() {
  await Promise.race([ensureFonts(), sleep(FONT_WAIT_MS)]);
  return [...document.fonts].some((face) => face.family.replace(/["']/g, '') === CAPTION_FAMILY && face.status === 'loaded');
}
