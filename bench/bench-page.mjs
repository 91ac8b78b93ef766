// The classic page as the benchmarks open it. Its decorative background animates while the page is
// idle (an export pauses it): in software compositing that takes about half a core, which would be
// taken from whatever is measured, so the page is opened asking for reduced motion, which stops it.
import { classicPage } from '../tests/browser/support/page.js';

export function benchPage(browser, options = {}) {
  return classicPage(browser, { reducedMotion: 'reduce', ...options });
}
