// Scenes cut again from the same captions come out the same, but as new records. What the user and
// the footage step gave a scene — its footage, its picture description, its camera variant, its own
// transition and look — belongs to the stretch of voice it covers, so a rebuilt scene covering the
// same stretch keeps it; otherwise every rebuild would repaint every scene.
const KEPT = ['itemId', 'locked', 'visual', 'vary', 'tr', 'grade'];
// Scene bounds come from caption times; anything closer than this is the same moment.
const SAME = 1e-6;

const boundsKey = (scene) => `${Math.round(scene.start / SAME)}:${Math.round(scene.end / SAME)}`;

export function keepSceneFields(previous, rebuilt) {
  const byBounds = new Map(previous.map((scene) => [boundsKey(scene), scene]));
  for (const scene of rebuilt) {
    const old = byBounds.get(boundsKey(scene));
    if (!old) continue;
    for (const field of KEPT) scene[field] = old[field] ?? scene[field];
  }
  return rebuilt;
}
