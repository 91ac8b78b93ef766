// Gives every scene that is not locked an item of the pool: footage of the wanted kind made for
// the scene's own term where possible, repeating as little and as far apart as possible.
import { kindOf, poolItem } from './pool-item.js';

// Scenes that must lie between two uses of one item when reuse is allowed.
const REUSE_GAP = 3;

// Never used counts as used longest ago.
const NEVER = { count: 0, last: -1 };

function recordUse(uses, id, i) {
  uses.set(id, { count: (uses.get(id)?.count ?? 0) + 1, last: i });
}

function countLockedUses(scenes, pool, uses) {
  scenes.forEach((scene, i) => {
    if (!scene.locked) return;
    if (!poolItem(scene.itemId, pool)) {
      scene.locked = false;
      return;
    }
    recordUse(uses, scene.itemId, i);
  });
}

// `pool` order breaks the remaining ties because the sort is stable.
function byPreference(items, uses) {
  const use = (item) => uses.get(item.id) ?? NEVER;
  return items.sort((a, b) => use(a).count - use(b).count || use(a).last - use(b).last);
}

function byLastUse(items, uses) {
  const last = (item) => (uses.get(item.id) ?? NEVER).last;
  return items.sort((a, b) => last(a) - last(b));
}

function pick(scene, i, pool, uses, { unique, want }) {
  const gap = unique ? Infinity : REUSE_GAP;
  const allowed = pool.filter((item) => {
    const use = uses.get(item.id);
    return !use || i - use.last > gap;
  });
  const fits = (item) => item.source === 'local' || kindOf(item) === want(scene);
  const forTerm = (item) => item.term === scene.term;
  const lists = [
    () => allowed.filter((item) => fits(item) && forTerm(item)),
    () => allowed.filter(fits),
    () => allowed.filter(forTerm),
    () => allowed,
  ];
  for (const list of lists) {
    const candidates = list();
    if (candidates.length) return byPreference(candidates, uses)[0];
  }
  return byLastUse([...pool], uses)[0] ?? null;
}

// `unique`: every item once while unused ones remain; `want(scene)`: the kind of footage wanted.
export function assignFootage(scenes, pool, options) {
  const uses = new Map();
  for (const scene of scenes) scene.repeat = false;
  countLockedUses(scenes, pool, uses);
  scenes.forEach((scene, i) => {
    if (scene.locked) return;
    const item = pick(scene, i, pool, uses, options);
    scene.itemId = item ? item.id : null;
    if (!item) return;
    scene.repeat = uses.has(item.id);
    recordUse(uses, item.id, i);
  });
}
