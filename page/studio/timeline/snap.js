// Snapping a dragged time to the times worth meeting: the project's ends, the playhead, other
// layers' ends and the scene starts.
export const SNAP_PX = 8;

export function snapPointList({ D, playhead, layers, skip, scenes }) {
  const points = [0, D, playhead];
  for (const L of layers) if (L !== skip) points.push(L.start, L.end);
  for (const scene of scenes) points.push(scene.start);
  return points;
}

// The nearest point closer than SNAP_PX on screen; among equally near ones the first listed.
export function snapTime(time, points, pxs, on) {
  if (!on) return time;
  let best = time;
  let bestGap = SNAP_PX / pxs;
  for (const p of points) {
    const gap = Math.abs(p - time);
    if (gap < bestGap) {
      best = p;
      bestGap = gap;
    }
  }
  return best;
}
