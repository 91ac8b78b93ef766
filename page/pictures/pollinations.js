// The free picture service's address for one picture: the whole prompt is part of the path.
import { aiSize } from './ai-size.js';

export const POLLINATIONS_BASE = 'https://image.pollinations.ai';
export const DEFAULT_POLLINATIONS_MODEL = 'flux';

export function pollinationsUrl(prompt, { seed, model = DEFAULT_POLLINATIONS_MODEL, aspect }) {
  const [width, height] = aiSize(aspect);
  const query = new URLSearchParams({ width, height, seed, nologo: 'true', model });
  return `${POLLINATIONS_BASE}/prompt/${encodeURIComponent(prompt)}?${query}`;
}
