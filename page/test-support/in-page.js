// Helpers for browser tests and benchmarks that drive the page from inside it. The test page
// serves this file as /test-support/in-page.js; the product never loads it.

// Sets a control as the user would leave it: checkboxes take booleans, others take text.
export function setControl(id, value) {
  const el = document.getElementById(id);
  if (typeof value === 'boolean') el.checked = value;
  else el.value = String(value);
}

// Frame controls that change every pixel (darkening, vignette, motion, old-film looks) turned off.
export function plainLooks() {
  setControl('dimPct', 0);
  setControl('vignette', false);
  setControl('crossfade', false);
  setControl('kenburns', false);
  setControl('retro', 'off');
}

export function loadImage(src) {
  return new Promise((resolve, reject) => {
    const el = new Image();
    el.onload = () => resolve(el);
    el.onerror = () => reject(new Error(`${src} did not load`));
    el.src = src;
  });
}

// A muted clip with its first frame ready. Loaded from a blob, so it is seekable whatever the
// file server does with ranges.
export async function loadClip(src) {
  const url = URL.createObjectURL(await (await fetch(src)).blob());
  return new Promise((resolve, reject) => {
    const el = document.createElement('video');
    el.muted = true;
    el.preload = 'auto';
    el.onloadeddata = () => resolve(el);
    el.onerror = () => reject(new Error(`${src} did not load`));
    el.src = url;
  });
}
