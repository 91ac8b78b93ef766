// The ruler's ticks for the visible span: a major tick every `majorStep` seconds with its label,
// four minor ones between.
import { fmtTime } from '../../core/format.js';

const MAJOR_STEPS = [0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 1200];
const MAJOR_MIN_PX = 64;
const MINORS = 5;

export function majorStep(pxs) {
  return MAJOR_STEPS.find((step) => step * pxs >= MAJOR_MIN_PX) ?? MAJOR_STEPS.at(-1);
}

// From the first tick at or left of the view's left edge to the first beyond its right edge.
export function rulerTicks(scroll, width, pxs) {
  const major = majorStep(pxs);
  const minor = major / MINORS;
  const ticks = [];
  for (let k = Math.floor(scroll / pxs / minor); ; k++) {
    const time = Math.round(k * minor * 1000) / 1000;
    const x = Math.round(time * pxs - scroll) + 0.5;
    const isMajor = k % MINORS === 0;
    // Half-second steps label only the whole seconds.
    const labelled = isMajor && !(major === 0.5 && !Number.isInteger(time));
    ticks.push({ x, time, major: isMajor, label: labelled ? fmtTime(time) : null });
    if (x > width) return ticks;
  }
}
