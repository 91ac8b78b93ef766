// Which pictures the 3D camera moves: AI pictures, while "Make AI pictures move" is ticked, unless
// their style has no depth or they are uncovered by the whiteboard marker instead.
import { imgStyleById, isImgStyle } from '../pictures/picture-styles.js';
import { revealsAsWhiteboard } from '../render/whiteboard-geometry.js';

// `parallax` is the frame settings' group { aiMotion, strength }.
export function wantsMotion(item, parallax) {
  if (!(item?.kind === 'image' && item.source === 'ai' && parallax?.aiMotion)) return false;
  if (revealsAsWhiteboard(item)) return false;
  return !(isImgStyle(item.style) && imgStyleById(item.style).noDepth);
}

// The pictures the 3D camera moves in the made video: those that a scene shows.
export function motionPictures(pool, scenes, parallax) {
  const shown = new Set(scenes.map((scene) => scene.itemId));
  return pool.filter((item) => shown.has(item.id) && wantsMotion(item, parallax));
}
