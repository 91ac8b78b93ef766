// The picture planner: a description for every scene's AI picture. Until descriptions are written,
// the scenes go to the painters as they are, with their search terms.
export async function sceneVisuals(scenes, stageCb, onReady) {
  onReady?.(scenes);
}
