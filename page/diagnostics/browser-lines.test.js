import assert from 'node:assert/strict';
import test from 'node:test';
import { browserLine, captureLine, fastExportLine, gpuLine, modeLine, recorderLine, transcriptionLine } from './browser-lines.js';

const CHROME = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Safari/537.36';

test('the serving mode line', () => {
  const cases = [
    [['server', 'Sonavela', '127.0.0.1:5000'], ['PASS', 'Page is served by the local Sonavela server at 127.0.0.1:5000. The clip proxy answered.']],
    [['file', '', ''], ['FAIL', 'Page was opened as a file. Online footage will not reach the render. Start from “Start Sonavela.bat”.']],
    [['http', '', 'example.test:8080'], ['WARN', 'Page is on example.test:8080 but the clip proxy did not answer. Start from “Start Sonavela.bat”.']],
  ];
  for (const [args, expected] of cases) assert.deepEqual(modeLine(...args), expected);
});

test('the browser family, recorder and capture lines', () => {
  const cases = [
    [browserLine(CHROME), 'PASS'],
    [browserLine('Mozilla/5.0 Chrome/1 Firefox/120'), 'WARN'],
    [browserLine('Mozilla/5.0 Version/17 Safari/605'), 'WARN'],
  ];
  for (const [[state], expected] of cases) assert.equal(state, expected);
  const recorders = [
    [{ vp9: true, vp8: true }, ['PASS', 'Video recorder: WebM VP9 + Opus supported']],
    [{ vp9: false, vp8: true }, ['PASS', 'Video recorder: WebM VP8 + Opus supported (VP9 missing)']],
    [{ vp9: false, vp8: false }, ['FAIL', 'Video recorder: present but no WebM support']],
    [null, ['FAIL', 'Video recorder: missing']],
  ];
  for (const [recorder, expected] of recorders) assert.deepEqual(recorderLine(recorder), expected);
  const captures = [
    [{ requestFrame: true }, ['PASS', 'Canvas capture: works, frames can be pushed one by one']],
    [{ requestFrame: false }, ['PASS', 'Canvas capture: works (no requestFrame; will use a fixed frame rate)']],
    [null, ['FAIL', 'Canvas capture: not available']],
  ];
  for (const [capture, expected] of captures) assert.deepEqual(captureLine(capture), expected);
});

test('the fast export line names the codecs found', () => {
  const video = (codec, hardwareAcceleration = 'no-preference') => ({ cfg: { codec, hardwareAcceleration } });
  const audio = (codec) => ({ cfg: { codec } });
  const cases = [
    [{ encoders: true, video: video('avc1.640028'), audio: audio('opus') }, ['PASS', 'Fast export (MP4): ready — H.264 video, Opus sound.']],
    [{ encoders: true, video: video('avc1.640028', 'prefer-hardware'), audio: audio('mp4a.40.2') }, ['PASS', 'Fast export (MP4): ready — H.264 video using the graphics card, AAC sound.']],
    [{ encoders: true, video: video('vp09.00.40.08'), audio: audio('opus') }, ['PASS', 'Fast export (MP4): ready — VP9 video, Opus sound.']],
    [{ encoders: true, video: null, audio: audio('opus') }, ['WARN', 'Fast export (MP4): this browser has no suitable encoder — the real-time recording will be used.']],
    [{ encoders: true, video: video('avc1.640028'), audio: null }, ['WARN', 'Fast export (MP4): this browser has no suitable encoder — the real-time recording will be used.']],
    [{ encoders: false }, ['WARN', 'Fast export (MP4): not available in this browser — update Chrome. The real-time recording still works.']],
  ];
  for (const [found, expected] of cases) assert.deepEqual(fastExportLine(found), expected);
});

test('transcription cores: one left for the page, 1 to 8, 4 assumed when not told', () => {
  const cases = [
    [true, 2, 'PASS', 'Transcription speed: can use 1 processor core'],
    [true, 1, 'PASS', 'Transcription speed: can use 1 processor core'],
    [true, 3, 'PASS', 'Transcription speed: can use 2 processor cores'],
    [true, undefined, 'PASS', 'Transcription speed: can use 3 processor cores'],
    [true, 0, 'PASS', 'Transcription speed: can use 3 processor cores'],
    [true, 32, 'PASS', 'Transcription speed: can use 8 processor cores'],
    [false, 32, 'WARN', 'Transcription speed: single core only (start from “Start Sonavela.bat” for faster transcription)'],
  ];
  for (const [isolated, cores, state, text] of cases) assert.deepEqual(transcriptionLine(isolated, cores), [state, text], `${isolated} ${cores}`);
});

test('the graphics card line', () => {
  const cases = [
    [{ ok: true, f16: true }, false, ['PASS', 'Graphics card speed-up: available (fast half-precision too) — captions and 3D motion are made on the graphics card']],
    [{ ok: true, f16: false }, false, ['PASS', 'Graphics card speed-up: available — captions and 3D motion are made on the graphics card']],
    [{ ok: false }, true, ['WARN', 'Graphics card speed-up: switched off after it failed once (the processor is used; press “Reset graphics card” below to try again)']],
    [{ ok: false }, false, ['WARN', 'Graphics card speed-up: not available — the processor is used (slower)']],
  ];
  for (const [gpu, off, expected] of cases) assert.deepEqual(gpuLine(gpu, off), expected);
});
