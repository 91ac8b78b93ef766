// Pool items by id, and which kind of footage an item counts as.
import { S } from '../core/state.js';

export function poolItem(id, pool = S.pool) {
  return pool.find((item) => item.id === id) ?? null;
}

export function kindOf(item) {
  return item.source === 'pexels' ? 'stock' : 'ai';
}
