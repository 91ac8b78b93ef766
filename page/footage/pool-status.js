// What the pool's status and warning lines say about a pool and its scenes.
import { plural } from '../core/format.js';

// A scene reusing an item shown before; beyond this many scenes apart, reuse is hardly seen.
const SMALL_POOL = 5;

export function routeSummary(pool) {
  const counts = new Map();
  for (const item of pool) counts.set(item.route, (counts.get(item.route) ?? 0) + 1);
  return [...counts].map(([route, n]) => `${n} via ${route}`).join(', ');
}

// Stock items whose moving clip could not be had, so a picture of it stands in.
export function stockStills(pool) {
  return pool.filter((item) => item.source === 'pexels' && item.kind === 'image').length;
}

// Scenes without an item of the pool, and scenes showing an item an earlier scene showed.
function sceneCoverage(pool, scenes) {
  const ids = new Set(pool.map((item) => item.id));
  const seen = new Set();
  let empty = 0;
  let reused = 0;
  for (const scene of scenes) {
    if (!ids.has(scene.itemId)) empty += 1;
    else if (seen.has(scene.itemId)) reused += 1;
    else seen.add(scene.itemId);
  }
  return { empty, reused };
}

export function poolStatusLine(pool, scenes, unique) {
  const n = pool.length;
  if (!n) return { text: 'No footage yet.', kind: '' };
  const stills = stockStills(pool);
  let text = `${n} ${plural(n, 'clip')} ready (${routeSummary(pool)}).`;
  if (stills) text += ` ${stills} of them are still pictures because the moving clip was blocked — they will show as a slow zoom.`;
  const { empty, reused } = sceneCoverage(pool, scenes);
  if (scenes.length && !empty && unique && !reused) text += ' Every scene has its own clip — nothing repeats.';
  return { text, kind: stills ? 'warn' : 'ok' };
}

function poolWarnText(pool, scenes, unique) {
  const n = pool.length;
  const s = scenes.length;
  if (s > 0 && n === 0) return 'There is no AI footage yet. Every scene will be black. Press “Make AI footage for all scenes”.';
  if (n === 1) {
    const count = s > 0 ? ` (${s} scenes)` : '';
    return `WARNING: only ONE clip is in the pool. Every single scene of the video will use this same clip.${count} Add more footage before rendering.`;
  }
  if (s > 0 && unique) {
    const { reused } = sceneCoverage(pool, scenes);
    if (reused > 0) {
      return `${reused} of ${s} scenes have to reuse a clip because there are only ${n} clips. Press “Make AI footage for all scenes” again, raise “Most AI pictures to make”, or make the scene length longer (step 3).`;
    }
  }
  if (s > 0 && !unique && n > 0 && n < Math.min(s, SMALL_POOL)) {
    return `The pool is small: ${n} clips for ${s} scenes, so the same clips will repeat often.`;
  }
  return '';
}

export function poolWarnLine(pool, scenes, unique) {
  return { text: poolWarnText(pool, scenes, unique), kind: pool.length <= 1 ? 'bad' : 'warn' };
}
