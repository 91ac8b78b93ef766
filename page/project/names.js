// A project's id, name and how long ago it changed.
const ID_RANDOM = 36 ** 6;

// Matches the store's rule ^[a-z0-9][a-z0-9-]{0,63}$: time first, so ids sort by creation.
export function newProjectId(now = Date.now(), random = Math.random) {
  return `p${now.toString(36)}-${Math.floor(random() * ID_RANDOM).toString(36)}`;
}

// The voiceover's file name without its extension.
export function projectNameOf(fileName) {
  const name = String(fileName || '').replace(/\.[^.]*$/, '').trim();
  return name || 'Untitled video';
}

const UNITS = [
  [365 * 24 * 3600, 'year'],
  [30 * 24 * 3600, 'month'],
  [7 * 24 * 3600, 'week'],
  [24 * 3600, 'day'],
  [3600, 'hour'],
  [60, 'minute'],
];

export function timeAgo(then, now = Date.now()) {
  const seconds = Math.max(0, (now - then) / 1000);
  for (const [size, unit] of UNITS) {
    const n = Math.floor(seconds / size);
    if (n >= 1) return `${n} ${unit}${n === 1 ? '' : 's'} ago`;
  }
  return 'just now';
}
