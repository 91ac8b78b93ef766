import assert from 'node:assert/strict';
import test from 'node:test';
import { attemptLine, clipRoutes, downloadProblem } from './media-routes.js';

const CLIP = 'https://videos.pexels.com/video-files/1/a b.mp4?x=1&y=2';
const STILL = 'https://images.pexels.com/videos/1/still.jpg';
const ENCODED_CLIP = 'https%3A%2F%2Fvideos.pexels.com%2Fvideo-files%2F1%2Fa%20b.mp4%3Fx%3D1%26y%3D2';
const ENCODED_STILL = 'https%3A%2F%2Fimages.pexels.com%2Fvideos%2F1%2Fstill.jpg';

const VIDEO_ROUTES = [
  { name: 'direct download', kind: 'video', src: CLIP, cors: false, timeoutMs: 60000 },
  { name: 'corsproxy.io', kind: 'video', src: `https://corsproxy.io/?url=${ENCODED_CLIP}`, cors: false, timeoutMs: 60000 },
  { name: 'allorigins.win', kind: 'video', src: `https://api.allorigins.win/raw?url=${ENCODED_CLIP}`, cors: false, timeoutMs: 60000 },
  { name: 'codetabs.com', kind: 'video', src: `https://api.codetabs.com/v1/proxy?quest=${ENCODED_CLIP}`, cors: false, timeoutMs: 60000 },
  { name: 'CDN with crossorigin', kind: 'video', src: CLIP, cors: true, timeoutMs: 0 },
];
const LOCAL_PROXY = { name: 'local proxy', kind: 'video', src: `/clip?url=${ENCODED_CLIP}`, cors: false, timeoutMs: 180000 };
const LOCAL_STILL = { name: 'still image via local proxy', kind: 'image', src: `/clip?url=${ENCODED_STILL}`, cors: false, timeoutMs: 0 };
const STILL_ROUTE = { name: 'still image', kind: 'image', src: STILL, cors: true, timeoutMs: 0 };

test('the route ladder for each serving mode', () => {
  const cases = [
    ['served, with a still', STILL, true, [LOCAL_PROXY, ...VIDEO_ROUTES, LOCAL_STILL, STILL_ROUTE]],
    ['served, no still', null, true, [LOCAL_PROXY, ...VIDEO_ROUTES]],
    ['not served, with a still', STILL, false, [...VIDEO_ROUTES, STILL_ROUTE]],
    ['not served, no still', '', false, VIDEO_ROUTES],
  ];
  for (const [name, still, serverOK, expected] of cases) {
    assert.deepEqual(clipRoutes(CLIP, still, serverOK), expected, name);
  }
});

test('downloads that cannot be clips', () => {
  const big = 'x'.repeat(2000);
  const cases = [
    ['nothing', null, 'empty response'],
    ['one byte short', new Blob(['x'.repeat(1999)], { type: 'video/mp4' }), 'empty response'],
    ['an error page too small to matter', new Blob(['<html></html>'], { type: 'text/html' }), 'empty response'],
    ['a web page', new Blob([big], { type: 'text/html; charset=utf-8' }), 'got a web page instead of a video'],
    ['a web page in capitals', new Blob([big], { type: 'TEXT/HTML' }), 'got a web page instead of a video'],
    ['JSON', new Blob([big], { type: 'application/json' }), 'got a web page instead of a video'],
    ['a clip of exactly the least size', new Blob([big], { type: 'video/mp4' }), ''],
    ['bytes without a type', new Blob([big]), ''],
    ['plain text', new Blob([big], { type: 'text/plain' }), ''],
  ];
  for (const [name, blob, problem] of cases) {
    assert.equal(downloadProblem(blob), problem, name);
  }
});

test('one log line per attempt', () => {
  const video = { name: 'local proxy', kind: 'video' };
  const image = { name: 'still image', kind: 'image' };
  const cases = [
    [video, 'ok', undefined, 'local proxy: OK'],
    [video, 'locked', undefined, 'local proxy: loaded but would lock the canvas — rejected'],
    [video, 'failed', 'HTTP 404', 'local proxy: failed (HTTP 404)'],
    [image, 'ok', undefined, 'still image: OK (will show as a slow push-in)'],
    [image, 'locked', undefined, 'still image: would lock the canvas — rejected'],
    [image, 'failed', 'image would not load', 'still image: failed (image would not load)'],
  ];
  for (const [step, outcome, message, line] of cases) {
    assert.equal(attemptLine(step, outcome, message), line);
  }
});
