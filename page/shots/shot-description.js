// What a scene's new AI picture is painted from. Typed text is the user's exact wish and is used as
// it stands; otherwise each further request adds another camera angle or light to the scene's
// description, so the picture changes while the subject stays.
import { SHOT_VARIANTS } from '../pictures/shot-variants.js';

export function variedDescription(visual, i, vary) {
  return `${visual}, ${SHOT_VARIANTS[(i * 3 + vary * 5) % SHOT_VARIANTS.length]}`;
}

// Sets the scene's `visual` or `vary` as the request changes them and answers the description.
// `plan(scenes)` writes descriptions for scenes that have none.
export async function shotDescription(scene, typed, plan) {
  if (typed) {
    scene.visual = typed;
    return typed;
  }
  scene.vary = (scene.vary || 0) + 1;
  if (!scene.visual) await plan([scene]);
  return variedDescription(scene.visual || scene.term, scene.i, scene.vary);
}
