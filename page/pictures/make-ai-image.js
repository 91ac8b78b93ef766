// An AI picture for a scene, added to the footage pool; the caller ties it to its scene.
import { discardEl, isCanvasClean, makeImage } from '../core/media-elements.js';
import { finishItem } from '../footage/pool.js';
import { aiPictureBlob } from './ai-picture.js';
import { currentImgStyle } from './current-style.js';
import { aiPrompt } from './prompts.js';

const SEEDS = 1e9;

// A picture from AI bytes that a canvas can read.
export async function loadPicture(blob) {
  const url = URL.createObjectURL(blob);
  let img;
  try {
    img = await makeImage(url);
  } catch (error) {
    URL.revokeObjectURL(url);
    throw error;
  }
  // Discarding the picture revokes its address.
  img._blobUrl = url;
  if (!isCanvasClean(img)) {
    discardEl(img);
    throw new Error('picture would lock the canvas');
  }
  return img;
}

// A scene's description, when it has one, takes the place of its term in the prompt.
export async function makeAIImage(term, log, description) {
  const seed = Math.floor(Math.random() * SEEDS);
  const style = currentImgStyle();
  const made = await aiPictureBlob(aiPrompt(description || term), seed, log);
  const el = await loadPicture(made.blob);
  return finishItem({
    kind: 'image',
    el,
    source: 'ai',
    route: made.route,
    label: `AI · ${style.name}`,
    thumb: el._blobUrl,
    term,
    prompt: made.prompt,
    seed,
    style: style.id,
  });
}
