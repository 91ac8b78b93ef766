// Values shared across the whole page.

export const VERSION = 'v1.0 · build 2026-10-04';

// The digits and dots right after the first "v" of a version text.
export function versionDigits(version) {
  const at = version.indexOf('v');
  const digits = at < 0 ? '' : /^[\d.]*/.exec(version.slice(at + 1))[0];
  return digits || '0';
}

export const APP_VERSION = versionDigits(VERSION);

// Seconds: how early the next scene's clip is made ready, and the least offset into a clip.
export const PREROLL = 0.8;
