// A layer's drawing is cached in its fields whose names begin with "_"; a change of what it shows
// drops them.
export function dropDrawnCache(L) {
  for (const key of Object.keys(L)) if (key.startsWith('_')) delete L[key];
}
