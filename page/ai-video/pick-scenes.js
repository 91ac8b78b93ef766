// Which scenes get an AI video clip: spread evenly over the video, always the first one, and for
// two or more the last one too.

export function spreadScenes(scenes, n) {
  const c = scenes.length;
  if (!c || !(n > 0)) return [];
  if (n >= c) return [...scenes];
  // Steps of at least one scene, so rounding never picks a scene twice.
  const step = (c - 1) / Math.max(1, n - 1);
  return Array.from({ length: n }, (_, k) => scenes[Math.round(k * step)]);
}
