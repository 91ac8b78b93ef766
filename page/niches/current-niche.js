// The channel niche chosen in step 1, or null.
import { val } from '../core/dom.js';
import { nicheById } from './niches.js';

export function currentNiche() {
  return nicheById(val('niche', ''));
}
