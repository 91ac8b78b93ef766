// Sample pictures of the picture styles: the one the user had painted, the built-in one, or for
// the whiteboard style a drawn one; and painting a new one with one AI picture.
import { aiPictureBlob } from '../pictures/ai-picture.js';
import { imgStyleById } from '../pictures/picture-styles.js';
import { GAL } from './gallery-state.js';
import { loadImg } from './load-img.js';
import { whiteboardSample } from './mood-canvas.js';
import { BUILTIN_SAMPLES } from './sample-pictures.js';
import { samplePrompt } from './sample-prompt.js';
import { readSample, storeSample, styleSampleKey } from './sample-store.js';

const SEEDS = 1e9;

function loopedVideo(url) {
  return new Promise((resolve, reject) => {
    const video = document.createElement('video');
    Object.assign(video, { muted: true, loop: true, playsInline: true, preload: 'auto' });
    video.onloadeddata = () => {
      video.play().catch(() => {});
      resolve(video);
    };
    video.onerror = () => reject(new Error('video'));
    video.src = url;
  });
}

// A picture or video file from the store, ready to draw; its address is freed on closing.
async function fromFile(file) {
  const url = URL.createObjectURL(file);
  GAL.urls.push(url);
  if (!file.type.startsWith('video/')) return loadImg(url);
  const video = await loopedVideo(url);
  GAL.videos.push(video);
  return video;
}

async function storedSample(styleId) {
  const file = await readSample(styleSampleKey(styleId));
  if (!(file instanceof Blob)) return null;
  return fromFile(file).catch(() => null);
}

function builtinSample(styleId) {
  const data = Object.hasOwn(BUILTIN_SAMPLES, styleId) ? BUILTIN_SAMPLES[styleId] : null;
  return data ? loadImg(data).catch(() => null) : null;
}

export async function styleSample(styleId) {
  if (GAL.imgs[styleId]) return GAL.imgs[styleId];
  const found = (await storedSample(styleId)) ?? (await builtinSample(styleId)) ?? (styleId === 'whiteboard' ? whiteboardSample() : null);
  if (found && GAL.kind) GAL.imgs[styleId] = found;
  return found;
}

let painting = Promise.resolve();

// Paints, stores and remembers a sample of the style. One painting runs at a time; later ones
// wait their turn. Fails with the picture services' error.
export function paintSample(styleId) {
  const run = painting.then(async () => {
    const made = await aiPictureBlob(samplePrompt(imgStyleById(styleId)), Math.floor(Math.random() * SEEDS));
    await storeSample(styleSampleKey(styleId), made.blob);
    delete GAL.imgs[styleId];
    // Remembered at once, so the cards show it even where the store refused to keep it.
    if (GAL.kind) GAL.imgs[styleId] = await fromFile(made.blob);
  });
  painting = run.catch(() => {});
  return run;
}

// Closing: stored samples' addresses and players are freed, and every sample is looked up anew.
export function freeSamples() {
  for (const video of GAL.videos) {
    video.pause();
    video.removeAttribute('src');
    video.load();
  }
  for (const url of GAL.urls) URL.revokeObjectURL(url);
  GAL.videos = [];
  GAL.urls = [];
  GAL.imgs = {};
}
